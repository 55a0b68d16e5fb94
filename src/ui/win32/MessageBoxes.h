#pragma once

#include <optional>
#include <string>

namespace lindquay {

// The system's message box, task-modal, with the buttons and icon of a MessageBoxStyle; without
// a title it is captioned "信息：". Texts are program texts. Answers a MessageBoxResult. Main
// thread only.
int showMessageBox(const std::string& text, int style, const std::optional<std::string>& title);

} // namespace lindquay

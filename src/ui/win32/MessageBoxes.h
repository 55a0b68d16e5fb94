#pragma once

#include <string>

namespace lindquay {

// The system's message box, task-modal, with the buttons and icon of a MessageBoxStyle. Texts
// are program texts. Answers a MessageBoxResult. Main thread only.
int showMessageBox(const std::string& text, int style, const std::string& caption);

} // namespace lindquay

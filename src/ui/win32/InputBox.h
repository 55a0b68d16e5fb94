#pragma once

#include <optional>
#include <string>

namespace lindquay {

// A modal box with a prompt, one edit field holding `initialText` (selected), and the buttons
// "确认输入(&O)" and "取消(&C)", captioned with the title. `masked` hides the typed characters.
// Answers the typed text on OK (empty included), nothing on Cancel, Esc or the close box.
// Texts are UTF-16. Main thread only.
std::optional<std::wstring> showInputBox(const std::wstring& prompt, const std::wstring& title,
                                         const std::wstring& initialText, bool masked);

// The edit field's control identifier, for tests that type into the box.
inline constexpr int kInputBoxFieldId = 100;

} // namespace lindquay

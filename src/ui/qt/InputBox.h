#pragma once

#include <QString>
#include <optional>

namespace lindquay {

// A modal box with a prompt, one edit field holding `initialText` (selected), and the buttons
// "确认输入(&O)" and "取消(&C)", captioned with the title. `masked` hides the typed characters.
// Answers the typed text on OK (empty included), nothing on Cancel, Esc or the close box.
// Main thread only.
std::optional<QString> showInputBox(const QString& prompt, const QString& title,
                                    const QString& initialText, bool masked);

} // namespace lindquay

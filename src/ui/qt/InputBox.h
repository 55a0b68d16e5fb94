#pragma once

#include <QString>
#include <optional>

namespace lindquay {

// The modal input box of the window table (inputBoxLayout): the prompt, the edit field holding
// `initialText` (selected) and the two buttons, captioned with the title. `masked` hides the typed
// characters. Answers the typed text on OK (empty included), nothing on Cancel, Esc or the close
// box. Main thread only.
std::optional<QString> showInputBox(const QString& prompt, const QString& title,
                                    const QString& initialText, bool masked);

} // namespace lindquay

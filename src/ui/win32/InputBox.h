#pragma once

#include "ui/UiPort.h"

#include <string>

namespace lindquay {

// The modal input box of the window table (inputBoxLayout): the prompt, the edit field holding
// `initialText` (selected) and the two buttons, captioned with the title; a masked field hides
// the typed characters. On OK `value` takes the typed text (empty included) and the answer is true;
// on Cancel, Esc or the close box `value` is left as it was. Texts are program texts. Main thread
// only.
bool showInputBox(const std::string& prompt, const std::string& title,
                  const std::string& initialText, std::string& value, InputMode mode);

// The edit field's control identifier, for tests that type into the box.
inline constexpr int kInputBoxFieldId = 100;

} // namespace lindquay

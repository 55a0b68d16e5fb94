#pragma once

#include "ui/WindowTable.h"

#include <windows.h>

namespace lindquay {

// Gives the control the spoken name of the window table, where it has one: a label showing a
// value is spoken as its name followed by the value it shows now, any other control by its
// name alone. A control without one is named by the system (by its text, or an edit box by the
// label made right before it).
void giveSpokenName(HWND control, const ControlLayout& layout);

} // namespace lindquay

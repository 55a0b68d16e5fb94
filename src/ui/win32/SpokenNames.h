#pragma once

#include "ui/WindowTable.h"

#include <windows.h>

#include <span>

namespace lindquay {

// Gives the control the spoken name of the window table, where it has one, by the table's
// naming (SpokenNaming), from the text it shows when a screen reader asks; a status bar's
// parts (`statusParts`) likewise, each by its own or by its text. A control without one is
// named by the system (by its text, or an edit box by the label made right before it).
void giveSpokenName(HWND control, const ControlLayout& layout,
                    std::span<const StatusPartLayout> statusParts);

} // namespace lindquay

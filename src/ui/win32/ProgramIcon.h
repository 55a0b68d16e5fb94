#pragma once

#include <windows.h>

namespace lindquay {

// Gives the window the program's icon, from the program file's resources, at the sizes the
// system draws in the caption bar and the task switcher. Nothing happens where the program file
// has none.
void showProgramIcon(HWND window);

} // namespace lindquay

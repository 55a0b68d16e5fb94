#pragma once

#include <windows.h>

namespace lindquay {

// Shows the top-level window centred on the work area of its monitor, frame included, and
// brings it to the front.
void showCentred(HWND window);

} // namespace lindquay

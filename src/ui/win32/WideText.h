#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The Win32 controls take UTF-16; the program's texts are GB18030. Conversions for display are
// lenient: a window always shows something, and a typed text always comes back.
namespace lindquay {

std::wstring toWide(std::string_view programText);
std::string fromWide(std::wstring_view wide);
// Control names and the windows' own literal captions are written in UTF-8.
std::wstring wideFromUtf8(std::string_view utf8);

// The text a window or control shows now.
std::wstring windowText(HWND window);

} // namespace lindquay

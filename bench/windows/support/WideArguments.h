#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace lindquay::bench {

// The command line's arguments as Windows passes them, in UTF-16 (the narrow argv of a
// Windows program is in the ANSI code page and loses what that cannot show).
inline std::vector<std::wstring> wideArguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> result(arguments, arguments + count);
    LocalFree(arguments);
    return result;
}

} // namespace lindquay::bench

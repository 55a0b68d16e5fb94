#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lindquay {

// One argument as the started program's CommandLineToArgvW (and the C runtime) reads it back:
// quoted when it is empty or holds a space, a tab or a quote; a quote is escaped with a
// backslash, and the backslashes before a quote or the closing quote are doubled.
std::wstring quotedArgument(const std::wstring& argument);

// The whole command line: the program's path quoted as is (the first argument knows no
// escapes, so a path holding a quote, which no Windows name does, gives nothing), then each
// argument.
std::optional<std::wstring> commandLine(const std::wstring& program,
                                        const std::vector<std::wstring>& arguments);

} // namespace lindquay

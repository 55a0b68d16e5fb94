#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lindquay {

// The run directory: the folder that holds the program file, as a program text without a
// trailing separator, so that the root folder is the empty text (a joined name then starts
// with the separator). Nothing when the host cannot tell, or when the folder's host name can't
// be written as a program path (as fromHostPath says; on Windows, a name that is no UTF-16):
// the program then has no run directory, and must read, make and write nothing, rather than
// fall back on some other folder.
std::optional<std::string> programFolder();
// The same for a program file's host path.
std::optional<std::string> runDirectoryOf(std::string_view programHostPath);

// Makes the folder the process's current directory, the empty text being the root (on
// Windows, the current drive's); false when the host refuses.
bool setCurrentDirectory(std::string_view folder);

} // namespace lindquay

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's paths are GBK texts with backslash separators; the host wants UTF-8 with
// slashes. Both the backslash and the slash act as separators, and the host itself treats a
// run of separators as one.
namespace lindquay {

// Nullopt when the path is not valid GBK: such a path names nothing on the host.
std::optional<std::string> toHostPath(std::string_view programPath);

// The host form of one name: nullopt when it holds a separator, in the program's form or in
// the host's (a byte of 0x80, the one-byte euro sign of code page 936, makes a double-byte scan
// take the separator after it for a second byte), or when it is not valid GBK.
std::optional<std::string> toHostName(std::string_view name);

// A host path as a program text; nullopt when it holds a character that GBK lacks.
std::optional<std::string> fromHostPath(std::string_view hostPath);

} // namespace lindquay

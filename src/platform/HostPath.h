#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's paths are GB18030 texts with backslash separators; the host wants UTF-8 with
// slashes. Both the backslash and the slash act as separators, and the host itself treats a
// run of separators as one.
namespace lindquay {

// Nullopt when the path is not valid GB18030 or holds a zero byte: such a path names nothing
// on the host.
std::optional<std::string> toHostPath(std::string_view programPath);

// The host form of one name: nullopt when it holds a separator or is not valid GB18030.
std::optional<std::string> toHostName(std::string_view name);

// A host path as a program text; nullopt when it can't be written as one: bytes that are no
// UTF-8, or a backslash, which the host allows in a name but the program takes for a separator.
std::optional<std::string> fromHostPath(std::string_view hostPath);

} // namespace lindquay

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's paths are GB18030 texts in which both the backslash and the slash separate
// names. The host's byte-string form of a path is UTF-8 with the host's own separator: the
// slash on Linux; on Windows the backslash, the form SQLite and the started programs take (the
// host layer's calls convert it to UTF-16 themselves). Both hosts treat a run of separators as
// one.
namespace lindquay {

// The separator the host writes between names: the slash on Linux, the backslash on Windows.
extern const char kHostSeparator;
// Every character the host splits a path at: the slash on Linux; the backslash and the slash
// on Windows, where no name holds either.
extern const std::string_view kHostSeparators;
// Whether the host's file systems take names that differ in case alone for one name (Windows),
// so that "Docs" and "docs" are one entry.
extern const bool kHostNamesIgnoreCase;

// Nullopt when the path is not valid GB18030 or holds a zero byte: such a path names nothing
// on the host.
std::optional<std::string> toHostPath(std::string_view programPath);

// The host form of one name: nullopt when it holds a separator or is not valid GB18030.
std::optional<std::string> toHostName(std::string_view name);

// A host path as a program text; nullopt when it can't be written as one: bytes that are no
// UTF-8, or (on Linux) a backslash, which the host allows in a name but the program takes for a
// separator.
std::optional<std::string> fromHostPath(std::string_view hostPath);

// A UTF-8 path (a command-line argument, say) with each of the program's separators written as
// the host's, as toHostPath writes them.
std::string withHostSeparators(std::string utf8Path);

} // namespace lindquay

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths in the form Windows's wide calls take, and the checks that keep the program's names
// from reaching anything but the file they name.
namespace lindquay {

// True for a name Windows stores as it is and opens as a file: not empty, not "." nor "..", no
// character Windows refuses in a name (control characters, < > : " / \ | ? *; the colon would
// name a stream of another file), not ending in a dot or a space (both are dropped, so the
// name would reach another file), and not a device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9,
// CONIN$, CONOUT$, in any case), also with an extension or spaces before its first dot.
bool isPlainName(std::wstring_view name);

// The full path of a program path (relative paths resolving against the current directory),
// in the "\\?\" form that reaches long paths; nothing when the path does not convert, holds a
// zero, names a device ("\\.\" paths, or a last name that is no plain name) or cannot be made
// full, or when any name of the full path after its drive, volume or share is no plain name
// (a path given in the "\\?\" form is checked so too). Both the backslash and the slash
// separate.
std::optional<std::wstring> fullWidePath(std::string_view programPath);

// The same for a host path (UTF-8).
std::optional<std::wstring> fullWideHostPath(std::string_view hostPath);

// The path of an open file as the system resolves it, every link followed, in the "\\?\"
// form and without a trailing separator; empty when it cannot tell (Wine cannot for a path
// longer than 260 characters).
std::wstring finalPathOf(void* handle);

// The name of an open file on its volume as the system resolves it, every link followed
// ("\folder\file"; "\" for the volume's root); empty when it cannot tell. Known for long
// paths too.
std::wstring resolvedNameOf(void* handle);

// The resolved name of an entry inside a folder of that resolved name.
std::wstring joinedName(const std::wstring& folder, std::wstring_view name);

// Paths compared as Windows compares names: case-insensitively.
bool samePath(std::wstring_view a, std::wstring_view b);

} // namespace lindquay

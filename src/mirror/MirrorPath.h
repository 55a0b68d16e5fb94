#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lindquay {

// The mirror root, relative to the current directory (the run directory), as a program text.
std::string defaultMirrorRoot();

// Where one row of the cache goes below the mirror root, from its parent_path (P) and
// server_filename (N) joined exactly as they stand: P + N. Nothing is added between them, so a
// P without a trailing separator runs into N. Nullopt when the row names no entry: N empty, "."
// or "..", a last name "." (which would name its folder), or a ".." component at a backslash
// or a slash anywhere in P or in P + N, which would leave the mirror. The cache database is
// another program's data, and such a row must never make, cut or name anything in the place of
// another entry.
std::optional<std::string> mirrorEntryBelow(std::string_view parentPath, std::string_view name);

// The same entry as a path that starts with the root and a backslash: R + P + N.
std::optional<std::string> mirrorEntryPath(std::string_view root, std::string_view parentPath,
                                           std::string_view name);

} // namespace lindquay

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The folder and placeholder-file routines of the mirror, over a mirror root opened once (see
// MirrorRoot.h). Paths are program texts that start with the root's path and a separator;
// backslashes and slashes separate names, and scans are double-byte aware.
namespace lindquay {

class MirrorRoot;

// The path up to and including its last backslash; empty when it has none.
std::string parentFolderOf(std::string_view path);

// Makes sure the folder exists, creating its missing levels below the root.
//   1: a level was missing and every level now exists; 0: it existed already; -1: failure.
// On 1 or 0 a backslash is appended to `path` unless it ends in one. A path that ends in a
// backslash loses that one byte first. A blank path (ASCII and full-width spaces only) is -1
// and left unchanged, as is a path that does not start with the root. When a level can't be
// made, the levels this call made are removed again, deepest first, each only while it is
// empty; nothing else is ever removed.
std::int32_t ensureFolderPath(MirrorRoot& root, std::string& path);

// Makes the zero-length placeholder file, with its missing folders: 1 when a regular file is
// there afterwards, -1 otherwise (a folder or a link at the path, folders that can't be made,
// no access). A regular file already there is left exactly as it is, whatever it holds.
std::int32_t createSizedFile(MirrorRoot& root, std::string_view path);

} // namespace lindquay

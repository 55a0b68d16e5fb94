#pragma once

#include <cstdint>
#include <shared_mutex>
#include <string>
#include <string_view>

// The folder and placeholder-file routines beneath the mirror. Paths are program texts with
// backslash separators (a slash separates too); scans are double-byte aware. `root` is the
// mirror root: it may be reached through a link, but below it nothing goes through one, and
// nothing is made, cut or removed outside it (a path that does not start with it fails). The
// routines keep no state and take no locks, so worker threads may call them at once.
namespace lindquay {

class OpenRoot;

// The path up to and including its last backslash; empty when it has none.
std::string parentFolderOf(std::string_view path);

// Makes sure the folder exists, creating it level by level below the root.
//   1: it was missing and every level now exists; 0: it existed already; -1: failure.
// On 1 or 0 a backslash is appended to `path` unless it ends in one. A path that ends in a
// backslash loses that one byte first. A blank path (ASCII and full-width spaces only) is -1
// and left unchanged. When a level cannot be made, the levels this call created are removed
// again, deepest first, each only while it is empty; nothing else is ever removed.
std::int32_t ensureFolderPath(std::string_view root, std::string& path);

// A level a call of ensureFolderPath has made may still be removed by its roll-back until the
// call returns. A caller that takes a folder that exists as made, outside ensureFolderPath,
// holds this lock shared meanwhile; ensureFolderPath holds it alone.
std::shared_mutex& folderLevelsLock();

// Creates or opens the file, making its parent folders first, and sets its length exactly:
// 1 on success, -1 on failure (a folder by that name, no access, folders that can't be made, a
// link or a file with more than one name at the path).
std::int32_t createSizedFile(std::string_view root, std::string_view path, std::int32_t length);
// The same below a root opened once, for a worker that makes many files.
std::int32_t createSizedFile(const OpenRoot& root, std::string_view path, std::int32_t length);

} // namespace lindquay

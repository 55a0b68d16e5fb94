#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lindquay {

// A program path relative to the mirror root in the form a call relative to the open root
// takes: its names in UTF-8 joined by slashes, empty and "." names left out, so that the
// root itself is the empty path.
struct HostEntryPath {
    std::string path;
    // Whether the path as asked ends in a name of its own: not in a separator, not in ".".
    bool endsInName = false;
};

// Nothing when the path has no host form or holds a ".." name.
std::optional<HostEntryPath> hostEntryPath(std::string_view below);

// The path up to its last slash (the empty path for a name in the root), and the last name.
std::string_view folderOf(std::string_view path);
std::string_view lastNameOf(std::string_view path);

} // namespace lindquay

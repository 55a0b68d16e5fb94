#pragma once

#include <optional>
#include <string_view>

namespace lindquay {

// What follows the root in a program path below it: the empty text for the root itself, and
// otherwise a text that starts with a separator (backslash or slash). Nothing when the path
// does not start with the root and a separator: the operations below a root refuse it. Inline:
// each entry the mirror makes asks it.
inline std::optional<std::string_view> pathAfterRoot(std::string_view root, std::string_view path) {
    if (path.substr(0, root.size()) != root) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(root.size());
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/') {
        return std::nullopt;
    }
    return rest;
}

} // namespace lindquay

/*
 * Answers what follows the root in a path, or nothing when it doesn't follow. For example, with
 * root "a", path "ab" is refused and "a/b" gives "/b".
 */
#include "platform/PathAfterRoot.h"

namespace lindquay {

std::optional<std::string_view> pathAfterRoot(std::string_view root, std::string_view path) {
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

/*
 * Gives the host form of what follows the root, made relative to the open root.
 */
#include "platform/linux/HostPathBelow.h"

#include "platform/HostPath.h"
#include "platform/PathAfterRoot.h"

namespace lindquay {

std::optional<std::string> hostPathBelow(std::string_view root, std::string_view path) {
    const std::optional<std::string_view> rest = pathAfterRoot(root, path);
    if (!rest) {
        return std::nullopt;
    }
    std::optional<std::string> host = toHostPath(*rest);
    if (host) {
        // When the path is all slashes, npos makes erase clear the whole string.
        host->erase(0, host->find_first_not_of('/'));
    }
    return host;
}

} // namespace lindquay

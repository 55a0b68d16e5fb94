#include "mirror/MirrorPath.h"

#include "text/DoubleByteText.h"
#include "text/Encoding.h"
#include "platform/HostPath.h"

#include <algorithm>
#include <vector>

namespace lindquay {
namespace {

bool hasParentComponent(const std::vector<std::string_view>& pieces) {
    return std::find(pieces.begin(), pieces.end(), "..") != pieces.end();
}

// True when a component of the path, between separators (backslash or slash), is "..", in the
// program's text or in its host form: a byte of 0x80 (the euro sign, one byte in code page
// 936) makes the double-byte scan take the separator after it for a second byte.
// Most paths hold no ".." at all, which one search rules out.
bool climbsOut(std::string_view path) {
    if (path.find("..") == std::string_view::npos) {
        return false;
    }
    if (hasParentComponent(splitAtSeparators(path))) {
        return true;
    }
    const std::optional<std::string> host = toHostPath(path);
    if (!host) {
        return true; // cannot be made anyway
    }
    std::vector<std::string_view> pieces;
    std::string_view rest = *host;
    for (std::size_t cut = rest.find('/'); cut != std::string_view::npos; cut = rest.find('/')) {
        pieces.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    pieces.push_back(rest);
    return hasParentComponent(pieces);
}

std::string rootPrefix(std::string_view root) {
    std::string prefix(root);
    prefix.push_back(kBackslash);
    return prefix;
}

} // namespace

std::string defaultMirrorRoot() {
    return gbk("./网盘本地镜像");
}

std::optional<std::string> mirrorEntryPath(std::string_view root, std::string_view parentPath,
                                           std::string_view name) {
    std::string entry = rootPrefix(root);
    const std::size_t joinedStart = entry.size();
    entry.append(parentPath).append(name);
    // P's own components matter too: its parent folder is made from P alone.
    if (climbsOut(std::string_view(entry).substr(joinedStart)) || climbsOut(parentPath)) {
        return std::nullopt;
    }
    return entry;
}

std::string mirrorParentFolder(std::string_view root, std::string_view parentPath) {
    return rootPrefix(root).append(parentPath) + kBackslash;
}

} // namespace lindquay

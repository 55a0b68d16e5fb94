#include "mirror/MirrorPath.h"

#include "db/CacheRules.h"
#include "text/DoubleByteText.h"
#include "text/Encoding.h"

#include <algorithm>
#include <vector>

namespace lindquay {
namespace {

// True when a component of the path, between separators (backslash or slash), is "..". In a
// valid program text the double-byte scan finds exactly the separators that the host form
// has; a text that is not valid names nothing on the host and is refused there.
// Most paths hold no ".." at all, which one search rules out.
bool climbsOut(std::string_view path) {
    if (path.find("..") == std::string_view::npos) {
        return false;
    }
    const std::vector<std::string_view> pieces = splitAtSeparators(path);
    return std::find(pieces.begin(), pieces.end(), "..") != pieces.end();
}

// The last name of the path, after its last separator.
std::string_view lastNameOf(std::string_view path) {
    const std::size_t cut = lastSeparator(path);
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Whether N holds a name of its own: something besides separators and "." pieces.
bool holdsAName(std::string_view name) {
    if (name.find_first_of("\\/") == std::string_view::npos) {
        return !name.empty() && name != "." && name != "..";
    }
    const std::vector<std::string_view> pieces = splitAtSeparators(name);
    return std::any_of(pieces.begin(), pieces.end(),
                       [](std::string_view piece) { return !piece.empty() && piece != "."; });
}

} // namespace

std::string defaultMirrorRoot() {
    return "./" + mirrorFolderName();
}

std::optional<std::string> mirrorEntryBelow(std::string_view parentPath, std::string_view name) {
    if (!holdsAName(name)) {
        return std::nullopt;
    }
    std::string entry;
    entry.reserve(parentPath.size() + name.size());
    entry.append(parentPath).append(name);
    // P's own components matter too: its own folder is made from P alone.
    if (climbsOut(entry) || climbsOut(parentPath)) {
        return std::nullopt;
    }
    // N is no "." itself: its own last name can be "." only when it ends in one.
    if (name.back() == '.' && lastNameOf(entry) == ".") {
        return std::nullopt;
    }
    return entry;
}

std::optional<std::string> mirrorEntryPath(std::string_view root, std::string_view parentPath,
                                           std::string_view name) {
    std::optional<std::string> below = mirrorEntryBelow(parentPath, name);
    if (!below) {
        return std::nullopt;
    }
    std::string entry(root);
    entry.push_back(kBackslash);
    return entry.append(*below);
}

} // namespace lindquay

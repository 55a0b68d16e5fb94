/*
 * Maps program paths onto the mirror root: each routine cuts the root off with pathAfterRoot,
 * hands the part below it to MirrorRoot, and turns the EntryOutcome into 1, 0 or -1.
 */
#include "mirror/FolderRoutines.h"

#include "platform/MirrorRoot.h"
#include "platform/PathAfterRoot.h"
#include "text/DoubleByteText.h"

namespace lindquay {
namespace {

// A full-width space is stepped over as its two bytes together; an empty path counts as blank.
bool isBlank(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == ' ') {
            continue;
        }
        if (path.substr(i, 2) == "\xA1\xA1") { // the full-width space
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

std::string parentFolderOf(std::string_view path) {
    const std::size_t last = lastBackslash(path);
    // The cut keeps the backslash, so "a\b\c" gives "a\b\".
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::int32_t ensureFolderPath(MirrorRoot& root, std::string& path) {
    // Checked first, so an empty path never reaches back() below.
    if (isBlank(path)) {
        return -1;
    }
    // These tests look at the last byte alone, as the callers always end with a real separator.
    if (path.back() == kBackslash) {
        path.pop_back();
    }
    const std::optional<std::string_view> below = pathAfterRoot(root.path(), path);
    if (!below) {
        return -1;
    }
    const EntryOutcome outcome = root.makeFolders(*below);
    if (!isThere(outcome)) {
        return -1;
    }
    if (path.back() != kBackslash) {
        path.push_back(kBackslash);
    }
    // Only kMade gives 1; any other outcome that isThere accepts means the folder was already
    // there.
    return outcome == EntryOutcome::kMade ? 1 : 0;
}

std::int32_t createSizedFile(MirrorRoot& root, std::string_view path) {
    const std::optional<std::string_view> below = pathAfterRoot(root.path(), path);
    return below && isThere(root.makeFile(*below)) ? 1 : -1;
}

} // namespace lindquay

#pragma once

#include "platform/MirrorRoot.h"
#include "platform/linux/FileDescriptor.h"

#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

// A walk from the open root down to a folder, one level at a time: each level is opened by its
// name inside the level above, never through a link, and made first when it is missing and
// the walk is asked to. The folder each made level was made in stays open until the walk ends,
// so that what the walk made can be removed again through it, wherever it has gone.
// For paths too long for one call, and for kernels that can't confine a whole path.
class FolderWalk {
public:
    explicit FolderWalk(int root) : m_root(root) {}

    // Enters the next level, making it first when it is missing and `make`: kMade or kExisted
    // when the walk is in it afterwards; kBlocked when something else stands there; kFailed
    // when it is missing (and not to be made) or can't be made.
    EntryOutcome enter(std::string_view name, bool make);
    // Enters each level of a slash-separated path in turn; the first outcome that is not a
    // success, or kMade when any level was made, kExisted when none was.
    EntryOutcome enterAll(std::string_view path, bool make);
    // The deepest level entered (the root before the first).
    int folder() const { return m_levels.empty() ? m_root : m_levels.back().get(); }
    bool madeAny() const;
    // Whether the deepest level is still the folder at `path` below the root, looked up from
    // the root again.
    bool stillAt(const std::string& path) const;
    // Removes the levels the walk made, deepest first, each only while it is empty.
    void rollBack();

private:
    int m_root;
    std::vector<FileDescriptor> m_levels;
    std::vector<std::string> m_names;
    std::vector<bool> m_made;
};

// The folder at `path` below the root, found level by level from the root without links;
// none when it is not there.
FileDescriptor openLevelByLevel(int root, std::string_view path);

// Whether two descriptors are open on the same file.
bool isSameFile(int first, int second);

} // namespace lindquay

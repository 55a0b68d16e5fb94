#pragma once

#include "platform/MirrorRoot.h"
#include "platform/linux/FileDescriptor.h"

#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

// A walk from the open root down to a folder, one level at a time: each level is opened by its
// name inside the level above, never through a link, and made first when it is missing and
// the walk is asked to. Only the deepest level stays open; the walk remembers which levels it
// made and what they are, so that it can remove them again, climbing from the deepest level
// through each folder's own parent, wherever the folders have gone meanwhile.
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
    int folder() const { return m_current ? m_current.get() : m_root; }
    bool madeAny() const;
    // Whether the deepest level is still the folder at `path` below the root, looked up from
    // the root again.
    bool stillAt(const std::string& path) const;
    // Removes the levels the walk made, deepest first, each only while it is empty and still
    // the folder the walk made.
    void rollBack();

private:
    struct Level {
        std::string name;
        bool made = false;
        unsigned long long device = 0; // of a made level
        unsigned long long inode = 0;
    };

    int m_root;
    FileDescriptor m_current;
    std::vector<Level> m_levels;
};

// The folder at `path` below the root, found level by level from the root without links;
// none when it is not there.
FileDescriptor openLevelByLevel(int root, std::string_view path);

// Whether two descriptors are open on the same file.
bool isSameFile(int first, int second);

} // namespace lindquay

#pragma once

#include "platform/FolderHandle.h"
#include "platform/RecentlyUsed.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lindquay {

// Folders below a root kept open by their program path, the most recently used ones, so that
// making many entries in a few folders walks each folder's path once instead of once per
// entry: entries are then made by name inside the open folder (see FileSystem.h). For one
// thread; closes what it holds when it goes.
//
// Whether any folder is held is the host's choice, made when this is made:
// - Linux holds none: find answers null and hold keeps nothing, so each entry is made by its
//   path below the root, one create that the kernel resolves below the open root without
//   links. That costs no more than a create inside an open folder, and leaves nothing open to
//   watch between entries.
// - Windows holds folders only where the system can't prove an entry's place (before Windows
//   10 1803): there each held folder holds every level from the root down to it, open without
//   leave to rename or remove it, so a held path stays the one that was checked. Where the
//   system proves places, none is held here: each entry is one create inside a folder that the
//   open root has proven and holds itself, proven by its place afterwards.
class FolderHandles {
public:
    // `root` as for the operations below a root: a program path that may be a link.
    explicit FolderHandles(std::string root, std::size_t capacity = 128);
    FolderHandles(const FolderHandles&) = delete;
    FolderHandles& operator=(const FolderHandles&) = delete;

    // The open folder (a program path) when it is held, null otherwise. Valid until the next
    // call.
    const FolderHandle* find(std::string_view path);
    // Opens the folder and holds it under that path: by its host name inside a held folder
    // `parent`, or by its whole path below the root when `parent` is null; a link is never
    // opened. Evicts the least recently used one when full.
    void hold(std::string path, const FolderHandle* parent, const std::string& hostName);

private:
    // The host's choice (see above) for folders below that root.
    static bool holdsFoldersBelow(const std::string& root);

    std::string m_root;
    RecentlyUsed<std::string, FolderHandle> m_held;
};

} // namespace lindquay

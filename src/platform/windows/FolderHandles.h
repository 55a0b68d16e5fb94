#pragma once

#include "platform/windows/FolderHandle.h"
#include "platform/windows/RecentlyUsed.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lindquay {

class OpenRoot;

// Folders below an open root kept open by their program path, the most recently used ones,
// where the system can't prove an entry's place (before Windows 10 1803): there every entry
// would otherwise walk its path level by level, and making many entries in a few folders then
// walks each folder's path once instead of once per entry. Each held folder holds every level
// from the root down to it, open without leave to rename or remove it, so a held path stays the
// one that was checked, and no held folder can leave the mirror. Where the system proves
// places, none is held: each entry is one create inside a folder that the open root has proven
// and holds itself, proven by its place afterwards. For one thread; closes what it holds when it
// goes.
class FolderHandles {
public:
    explicit FolderHandles(const OpenRoot& root, std::size_t capacity = 128);
    FolderHandles(const FolderHandles&) = delete;
    FolderHandles& operator=(const FolderHandles&) = delete;

    // The open folder (a program path) when it is held, null otherwise. Valid until the next
    // call.
    const FolderHandle* find(std::string_view path);
    // Opens the folder and holds it under that path: by its host name inside a held folder
    // `parent`, or by its whole path below the root when `parent` is null; a link is never
    // opened. Evicts the least recently used one when full.
    void hold(std::string path, const FolderHandle* parent, const std::string& hostName);
    // Lets every held folder go, so that it may be removed.
    void clear() { m_held.clear(); }

private:
    const OpenRoot& m_root;
    RecentlyUsed<std::string, FolderHandle> m_held;
};

} // namespace lindquay

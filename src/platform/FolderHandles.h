#pragma once

#include "platform/FolderHandle.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lindquay {

// Folders below a root kept open by their program path, the most recently used ones, so that
// making many entries in a few folders walks each folder's path once instead of once per
// entry. Entries are then made by name inside the open folder. For one thread; closes what it
// holds when it goes.
//
// Only Windows holds folders, and only where the system can't prove an entry's place (before
// Windows 10 1803): there each held folder holds every level from the root down to it, open
// without leave to rename or remove it, so a held path stays the one that was checked.
// Elsewhere none is held here: each entry is made by one create resolved below the root (by
// the kernel on Linux; on Windows inside a folder the open root has proven, and proven by its
// place), which costs no more than an open folder would, with nothing to watch between entries.
class FolderHandles {
public:
    // `root` as for the operations below a root: a program path that may be a link.
    explicit FolderHandles(std::string root, std::size_t capacity = 128);
    ~FolderHandles();
    FolderHandles(const FolderHandles&) = delete;
    FolderHandles& operator=(const FolderHandles&) = delete;

    // The open folder (a program path) when it is held and nothing held has moved since, null
    // otherwise. Valid until the next call.
    const FolderHandle* find(std::string_view path);
    // Opens the folder and holds it under that path: by its host name inside a held folder
    // `parent`, or by its whole path below the root when `parent` is null; a link is never
    // opened. Evicts the least recently used one when full.
    void hold(std::string path, const FolderHandle* parent, const std::string& hostName);

private:
    struct Held {
        std::string path;
        FolderHandle handle;
    };
    using Position = std::list<Held>::iterator;

    void drop(Position held);
    void dropAll();

    std::string m_root;
    std::size_t m_capacity;
    std::list<Held> m_held; // most recently used first
    std::unordered_map<std::string_view, Position> m_byPath;
};

} // namespace lindquay

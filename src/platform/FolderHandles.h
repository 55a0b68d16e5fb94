#pragma once

#include "platform/FolderHandle.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#ifndef _WIN32
#include <sys/types.h>
#endif

namespace lindquay {

// Folders below a root kept open by their program path, the most recently used ones, so that
// making many entries in a few folders walks each folder's path once instead of once per
// entry. Entries are then made by name inside the open folder.
//
// A held folder, and each folder above it up to the root, is watched: when one of them is
// moved or renamed, every held folder is let go before the next entry, so that a folder moved
// out of the mirror (or replaced by a link) receives no further entries; they are made at their
// paths again. A held folder that is removed takes none either (nothing can be made in it), and
// its entries go by their paths. Where nothing can be watched, nothing is held. A watch lasts as
// long as a held folder relies on it, so that a long run never holds more watches than its
// held folders need (the system allows each user only so many). For one thread; closes what
// it holds when it goes.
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
#ifndef _WIN32
        std::vector<int> watches; // of the folder and of each one above it below the root
#endif
    };
    using Position = std::list<Held>::iterator;

    void drop(Position held);
    void dropAll();

    std::string m_root;
    std::size_t m_capacity;
#ifndef _WIN32
    bool somethingMoved();
    bool watch(int folder, std::vector<int>& watches);
    bool watchUpToTheRoot(int folder, std::vector<int>& watches);
    void unwatch(const std::vector<int>& watches);
    const Held* heldWith(const FolderHandle* handle) const;
    bool stillAtItsPath(const FolderHandle& folder, const std::string& path,
                        const FolderHandle* parent, const std::string& hostName) const;

    FileDescriptor m_watches;                          // inotify
    std::unordered_map<int, std::size_t> m_watchUsers; // a watch, and how many held folders use it
    dev_t m_rootDevice = 0;
    ino_t m_rootInode = 0;
#endif
    std::list<Held> m_held; // most recently used first
    std::unordered_map<std::string_view, Position> m_byPath;
};

} // namespace lindquay

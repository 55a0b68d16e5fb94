#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>

namespace lindquay {

// Folders below a root kept open by their program path, the most recently used ones, so that
// making many entries in a few folders walks each folder's path once instead of once per
// entry. Entries are then made by name inside the open folder. A held folder that no longer
// stands at its path (renamed, moved away, replaced) is let go when the holder returns to it
// from another folder, so that it receives no further entries. For one thread; closes what it
// holds when it goes.
class FolderHandles {
public:
    // `root` as for the operations below a root: a program path that may be a link.
    explicit FolderHandles(std::string root, std::size_t capacity = 128)
        : m_root(std::move(root)), m_capacity(capacity) {}
    ~FolderHandles();
    FolderHandles(const FolderHandles&) = delete;
    FolderHandles& operator=(const FolderHandles&) = delete;

    // The open handle of the folder (a program path) when it is held and still stands at its
    // path, -1 otherwise.
    int find(std::string_view path);
    // Opens the folder and holds it under that path: by its host name inside an open folder,
    // or by its whole path below the root when `parent` is -1; a link is never opened.
    // Evicts the least recently used one when full.
    void hold(std::string path, int parent, const std::string& hostName);

private:
    struct Held {
        std::string path;
        int handle;
        dev_t device;
        ino_t inode;
    };
    using Position = std::list<Held>::iterator;

    bool standsAtItsPath(const Held& held) const;
    void drop(Position held);

    std::string m_root;
    std::size_t m_capacity;
    std::list<Held> m_held; // most recently used first
    std::unordered_map<std::string_view, Position> m_byPath;
};

} // namespace lindquay

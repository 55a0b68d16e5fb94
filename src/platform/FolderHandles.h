#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lindquay {

// Folders kept open by their program path, the most recently used ones, so that making many
// entries in a few folders walks each folder's path once instead of once per entry. Entries
// are then made by name inside the open folder. For one thread; closes what it holds when it
// goes. A folder replaced on disk while it is held is still the one that was opened.
class FolderHandles {
public:
    explicit FolderHandles(std::size_t capacity = 128) : m_capacity(capacity) {}
    ~FolderHandles();
    FolderHandles(const FolderHandles&) = delete;
    FolderHandles& operator=(const FolderHandles&) = delete;

    // The open handle of the folder (a GBK program path) when it is held, -1 otherwise.
    int find(std::string_view path);
    // Opens the folder and holds it under that path: by its host name inside an open folder,
    // or by its whole path when `parent` is -1. Evicts the least recently used one when full.
    void hold(std::string path, int parent, const std::string& hostName);

private:
    struct Held {
        std::string path;
        int handle;
    };

    std::size_t m_capacity;
    std::list<Held> m_held; // most recently used first
    std::unordered_map<std::string_view, std::list<Held>::iterator> m_byPath;
};

} // namespace lindquay

#pragma once

#include "platform/windows/RecentlyUsed.h"
#include "platform/windows/FolderLevels.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace lindquay {

// Folders below an open root that a confined call has proven at their place, kept open by
// their names relative to the root: the most recently used ones. Entries are made by their
// last name inside the held folder, so that a create meets no name on its way that could be a
// link: under Wine, which does not refuse links on the way, nothing is then made where a link
// leads, not even for a moment. Each entry is still proven at its place when made. The lock
// is for whoever uses the held folders; closes what it holds when it goes.
class ProvenFolders {
public:
    explicit ProvenFolders(std::size_t capacity = 128) : m_held(capacity) {}
    ProvenFolders(const ProvenFolders&) = delete;
    ProvenFolders& operator=(const ProvenFolders&) = delete;

    std::mutex& lock() { return m_lock; }
    // The held folder, or null. Valid until the next hold.
    const FolderLevels* find(std::wstring_view relative) { return m_held.find(relative); }
    // Holds the folder, which has its place name, in place of the least recently used one when
    // full; answers it as held.
    const FolderLevels* hold(std::wstring relative, FolderLevels folder) {
        return m_held.hold(std::move(relative), std::move(folder));
    }

    // Lets every held folder go, so that it may be removed.
    void clear() { m_held.clear(); }

private:
    std::mutex m_lock;
    RecentlyUsed<std::wstring, FolderLevels> m_held;
};

} // namespace lindquay

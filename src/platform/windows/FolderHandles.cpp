#include "platform/FolderHandles.h"

#include "platform/PathsBelowRoot.h"
#include "platform/windows/EntriesInFolder.h"
#include "text/Utf16.h"

namespace lindquay {

// On Windows nothing needs watching: a held folder holds the handles of every level from the
// root down to it, each open without leave to rename or remove it, so none of them can be
// moved, removed or replaced by a link while it is held.
//
// Folders are held only where the system can't prove an entry's place, and every entry would
// otherwise walk its path level by level. Where it can, each entry is one create relative to a
// folder the open root has proven and holds itself (ProvenFolders); holding them here as well
// cost the mirror more time than it saved (measured under Wine), so none is held.
FolderHandles::FolderHandles(std::string root, std::size_t capacity)
    : m_root(std::move(root)), m_capacity(capacity) {
    if (!OpenRoot(m_root).folder().placeName().empty()) {
        m_capacity = 0;
    }
}

FolderHandles::~FolderHandles() {
    dropAll();
}

const FolderHandle* FolderHandles::find(std::string_view path) {
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end()) {
        return nullptr;
    }
    m_held.splice(m_held.begin(), m_held, found->second);
    return &found->second->handle;
}

void FolderHandles::hold(std::string path, const FolderHandle* parent,
                         const std::string& hostName) {
    if (m_capacity == 0 || m_byPath.count(path) != 0) {
        return;
    }
    FolderHandle handle;
    if (parent != nullptr) {
        const std::optional<std::wstring> name = utf8ToUtf16(hostName);
        handle = parent->duplicate();
        if (!name || !descendInto(handle, *name)) {
            return;
        }
    } else {
        handle = openFolderBelow(m_root, path);
    }
    if (!handle) {
        return;
    }
    if (m_held.size() >= m_capacity) {
        drop(std::prev(m_held.end()));
    }
    m_held.push_front({std::move(path), std::move(handle)});
    // The key views the path kept in the list, which never moves.
    m_byPath.emplace(m_held.front().path, m_held.begin());
}

void FolderHandles::drop(Position held) {
    m_byPath.erase(held->path);
    m_held.erase(held);
}

void FolderHandles::dropAll() {
    m_byPath.clear();
    m_held.clear();
}

} // namespace lindquay

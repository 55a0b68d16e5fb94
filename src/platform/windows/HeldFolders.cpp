/*
 * Keeps open folders by program path, up to the capacity, only where holdsFoldersBelow says
 * folders below the root are held; elsewhere the capacity is zero and hold opens nothing.
 */
#include "platform/FolderHandles.h"

#include "platform/FileSystem.h"
#include "platform/PathsBelowRoot.h"

namespace lindquay {

FolderHandles::FolderHandles(std::string root, std::size_t capacity)
    : m_root(std::move(root)), m_held(holdsFoldersBelow(m_root) ? capacity : 0) {}

const FolderHandle* FolderHandles::find(std::string_view path) {
    return m_held.find(path);
}

void FolderHandles::hold(std::string path, const FolderHandle* parent,
                         const std::string& hostName) {
    // A path already held is not opened a second time.
    if (m_held.capacity() == 0 || m_held.contains(path)) {
        return;
    }
    FolderHandle folder =
        parent != nullptr ? openFolderAt(*parent, hostName) : openFolderBelow(m_root, path);
    // A folder that fails to open is not held, so a later find misses it.
    if (folder) {
        m_held.hold(std::move(path), std::move(folder));
    }
}

} // namespace lindquay

#include "platform/windows/FolderHandles.h"

#include "platform/windows/PathsBelowRoot.h"

namespace lindquay {
namespace {

// Holding a folder where the system proves places cost the mirror more time than it saved
// (measured under Wine): there none is held.
std::size_t heldBelow(const OpenRoot& root, std::size_t capacity) {
    return levelsOf(root.folder()).placeName().empty() ? capacity : 0;
}

} // namespace

FolderHandles::FolderHandles(const OpenRoot& root, std::size_t capacity)
    : m_root(root), m_held(heldBelow(root, capacity)) {}

const FolderHandle* FolderHandles::find(std::string_view path) {
    return m_held.find(path);
}

void FolderHandles::hold(std::string path, const FolderHandle* parent,
                         const std::string& hostName) {
    if (m_held.capacity() == 0 || m_held.contains(path)) {
        return;
    }
    FolderHandle folder =
        parent != nullptr ? openFolderAt(*parent, hostName) : openFolderBelow(m_root, path);
    if (folder) {
        m_held.hold(std::move(path), std::move(folder));
    }
}

} // namespace lindquay

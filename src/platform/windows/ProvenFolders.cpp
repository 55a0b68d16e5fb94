/*
 * Keeps open folders by relative name in a list ordered most recently used first, with a map from
 * name to list position. Finding moves an entry to the front; holding replaces an entry of the
 * same name and, when full, drops the last one.
 */
#include "platform/windows/ProvenFolders.h"

namespace lindquay {

const FolderHandle* ProvenFolders::find(std::wstring_view relative) {
    const auto found = m_byName.find(relative);
    if (found == m_byName.end()) {
        return nullptr;
    }
    // Splicing moves the node itself, so the map's positions and its name views stay valid.
    m_held.splice(m_held.begin(), m_held, found->second);
    return &found->second->folder;
}

const FolderHandle* ProvenFolders::hold(std::wstring relative, FolderHandle folder) {
    if (const auto found = m_byName.find(relative); found != m_byName.end()) {
        const Position held = found->second;
        m_byName.erase(found);
        m_held.erase(held);
    }
    // The map entry goes before the node, because its key views the name stored in that node.
    if (m_held.size() >= m_capacity && !m_held.empty()) {
        m_byName.erase(m_held.back().relative);
        m_held.pop_back();
    }
    m_held.push_front({std::move(relative), std::move(folder)});
    // The key views the name kept in the list, which never moves.
    m_byName.emplace(m_held.front().relative, m_held.begin());
    return &m_held.front().folder;
}

} // namespace lindquay

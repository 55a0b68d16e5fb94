/*
 * Owns the open handles of a folder's levels, root first, with the path, volume, resolved name and
 * place name checked for it, and closes every handle when it goes. A move hands every handle over
 * and clears the source, so the source closes none. duplicate holds the same levels through new
 * handles and shares the proven folders. descend adds one level and replaces the folder's facts
 * with the new level's.
 */
#include "platform/windows/FolderLevels.h"

#include "platform/windows/ProvenFolders.h"

#include <windows.h>

namespace lindquay {

FolderLevels::~FolderLevels() {
    reset();
}

FolderLevels::FolderLevels(FolderLevels&& other) noexcept
    : m_levels(std::move(other.m_levels)), m_path(std::move(other.m_path)),
      m_volume(other.m_volume), m_resolvedName(std::move(other.m_resolvedName)),
      m_placeName(std::move(other.m_placeName)), m_provenFolders(std::move(other.m_provenFolders)) {
    // A moved-from vector is only valid, not surely empty: clearing it keeps the source's
    // destructor from closing handles this one now owns.
    other.m_levels.clear();
    other.m_path.clear();
    other.m_resolvedName.clear();
    other.m_placeName.clear();
}

FolderLevels& FolderLevels::operator=(FolderLevels&& other) noexcept {
    // Without this check, reset would close the very handles it then takes back.
    if (this != &other) {
        // This one's own handles are closed first, or they would stay open with no owner.
        reset();
        m_levels = std::move(other.m_levels);
        m_path = std::move(other.m_path);
        m_volume = other.m_volume;
        m_resolvedName = std::move(other.m_resolvedName);
        m_placeName = std::move(other.m_placeName);
        m_provenFolders = std::move(other.m_provenFolders);
        other.m_levels.clear();
        other.m_path.clear();
        other.m_resolvedName.clear();
        other.m_placeName.clear();
    }
    return *this;
}

void FolderLevels::descend(void* handle, std::wstring path, unsigned long volume,
                           std::wstring resolvedName) {
    m_levels.push_back(handle);
    m_path = std::move(path);
    m_volume = volume;
    m_resolvedName = std::move(resolvedName);
    // A place name and the folders proven below belong to one level: whoever descends sets the
    // new level's own.
    m_placeName.clear();
    m_provenFolders.reset();
}

FolderLevels FolderLevels::duplicate() const {
    FolderLevels copy;
    const HANDLE process = GetCurrentProcess();
    for (void* level : m_levels) {
        HANDLE duplicated = nullptr;
        if (!DuplicateHandle(process, level, process, &duplicated, 0, FALSE,
                             DUPLICATE_SAME_ACCESS)) {
            // The handles duplicated so far are closed by the copy's destructor as it goes.
            return FolderLevels();
        }
        copy.m_levels.push_back(duplicated);
    }
    copy.m_path = m_path;
    copy.m_volume = m_volume;
    copy.m_resolvedName = m_resolvedName;
    copy.m_placeName = m_placeName;
    // The shared pointer is copied, so the original and its duplicate share one set of proven
    // folders.
    copy.m_provenFolders = m_provenFolders;
    return copy;
}

void FolderLevels::reset() {
    for (void* level : m_levels) {
        CloseHandle(level);
    }
    m_levels.clear();
    m_path.clear();
    m_volume = 0;
    m_resolvedName.clear();
    m_placeName.clear();
    m_provenFolders.reset();
}

} // namespace lindquay

#include "platform/FolderHandle.h"

#include "platform/windows/ProvenFolders.h"

#include <windows.h>

namespace lindquay {

FolderHandle::~FolderHandle() {
    reset();
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_levels(std::move(other.m_levels)), m_path(std::move(other.m_path)),
      m_volume(other.m_volume), m_resolvedName(std::move(other.m_resolvedName)),
      m_placeName(std::move(other.m_placeName)), m_provenFolders(std::move(other.m_provenFolders)) {
    other.m_levels.clear();
    other.m_path.clear();
    other.m_resolvedName.clear();
    other.m_placeName.clear();
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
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

void FolderHandle::descend(void* handle, std::wstring path, unsigned long volume,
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

FolderHandle FolderHandle::duplicate() const {
    FolderHandle copy;
    const HANDLE process = GetCurrentProcess();
    for (void* level : m_levels) {
        HANDLE duplicated = nullptr;
        if (!DuplicateHandle(process, level, process, &duplicated, 0, FALSE,
                             DUPLICATE_SAME_ACCESS)) {
            return FolderHandle();
        }
        copy.m_levels.push_back(duplicated);
    }
    copy.m_path = m_path;
    copy.m_volume = m_volume;
    copy.m_resolvedName = m_resolvedName;
    copy.m_placeName = m_placeName;
    copy.m_provenFolders = m_provenFolders;
    return copy;
}

void FolderHandle::reset() {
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

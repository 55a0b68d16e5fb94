#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lindquay {

class ProvenFolders;

// A folder held open on Windows, owned: the handles of the folder and of every level above it
// up to the root, each open without leave to rename or remove it, so that the path through them
// stays the one that was checked; that path (in its "\\?\" form, without a trailing separator),
// through which entries are made inside the folder; and where the system resolves it (its
// volume and its name there), which an entry made inside must match. Empty holds none.
//
// Where the system can prove an entry's place (see NativeCalls), the folder also has its place
// name: entries are then made by one create relative to the folder's own handle, or to a
// folder below it held among its proven folders, each proven by its place name afterwards, and
// the path and volume are not needed.
class FolderLevels {
public:
    FolderLevels() = default;
    ~FolderLevels();
    FolderLevels(const FolderLevels&) = delete;
    FolderLevels& operator=(const FolderLevels&) = delete;
    FolderLevels(FolderLevels&& other) noexcept;
    FolderLevels& operator=(FolderLevels&& other) noexcept;

    explicit operator bool() const { return !m_levels.empty(); }
    // The checked path of the folder.
    const std::wstring& path() const { return m_path; }
    // Where the system resolves it: the volume's serial number and the name on the volume.
    unsigned long volume() const { return m_volume; }
    const std::wstring& resolvedName() const { return m_resolvedName; }
    // Where the system says the folder is, as NativeCalls::placeName gives it; empty when
    // entries inside are made the careful way, level by level through checked paths.
    const std::wstring& placeName() const { return m_placeName; }
    void setPlaceName(std::wstring placeName) { m_placeName = std::move(placeName); }
    // The folders below it proven and held open, shared by its duplicates; null when none are
    // kept.
    ProvenFolders* provenFolders() const { return m_provenFolders.get(); }
    void keepProvenFolders(std::shared_ptr<ProvenFolders> folders) {
        m_provenFolders = std::move(folders);
    }
    // The handle of the folder itself.
    void* handle() const { return m_levels.empty() ? nullptr : m_levels.back(); }

    // Takes one level deeper: the open handle of a folder inside this one (or of the root, for
    // an empty one), its path, and where it resolves.
    void descend(void* handle, std::wstring path, unsigned long volume, std::wstring resolvedName);
    // The same folder held a second time, with handles of its own; empty when that fails.
    FolderLevels duplicate() const;
    void reset();

private:
    std::vector<void*> m_levels; // the root's level first
    std::wstring m_path;
    unsigned long m_volume = 0;
    std::wstring m_resolvedName;
    std::wstring m_placeName;
    std::shared_ptr<ProvenFolders> m_provenFolders;
};

} // namespace lindquay

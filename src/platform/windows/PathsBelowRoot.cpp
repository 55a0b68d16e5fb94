#include "platform/windows/PathsBelowRoot.h"

#include "platform/windows/ConfinedEntries.h"
#include "platform/windows/FolderHandle.h"
#include "platform/windows/EntriesInFolder.h"
#include "platform/windows/NamesBelowRoot.h"
#include "platform/windows/ProvenFolders.h"
#include "platform/windows/EntryTimes.h"
#include "platform/windows/WidePath.h"
#include "text/DoubleByteText.h"

#include <windows.h>

#include <optional>
#include <vector>

// Where the system proves each entry's place (see ConfinedEntries), every operation is one
// create or open relative to the root's handle (a new entry's inside its folder, proven and
// held by the open root). Elsewhere it goes the careful way: level by level from the root,
// each level opened, held and checked.
namespace lindquay {
namespace {

bool isConfined(const OpenRoot& root) {
    return root && !levelsOf(root.folder()).placeName().empty();
}

// Opens the folder `count` names down from the root, one level at a time, each checked; "."
// stays where it is and ".." fails.
std::optional<FolderLevels> walk(const OpenRoot& root, const std::vector<std::wstring>& names,
                                 std::size_t count) {
    FolderLevels current = root ? levelsOf(root.folder()).duplicate() : FolderLevels();
    if (!current) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] != L"." && !descendInto(current, names[i])) {
            return std::nullopt;
        }
    }
    return current;
}

// The folder that holds the path's last name, open, and that name.
struct ParentAndName {
    FolderLevels parent;
    std::wstring name;
};

bool namesAnEntry(const NamesBelow& below) {
    return !below.endsInSeparator && !below.names.empty() && below.names.back() != L"." &&
           below.names.back() != L"..";
}

std::optional<ParentAndName> parentAndName(const OpenRoot& root, std::string_view path) {
    std::optional<NamesBelow> below = namesBelow(root.path(), path);
    if (!below || !namesAnEntry(*below)) {
        return std::nullopt;
    }
    std::optional<FolderLevels> parent = walk(root, below->names, below->names.size() - 1);
    if (!parent) {
        return std::nullopt;
    }
    return ParentAndName{std::move(*parent), std::move(below->names.back())};
}

// The relative name of the entry the path names (not a folder's path ending in a separator).
std::optional<std::wstring> entryBelow(const OpenRoot& root, std::string_view path) {
    const std::optional<NamesBelow> below = namesBelow(root.path(), path);
    if (!below || !namesAnEntry(*below)) {
        return std::nullopt;
    }
    return relativeName(below->names, below->names.size());
}

std::string_view withoutTrailingSeparator(std::string_view path) {
    return endsWithSeparator(path) ? path.substr(0, path.size() - 1) : path;
}

// The confined way of makeFoldersBelow: usually every folder on the way but the last exists, so
// the whole relative name is made at once; otherwise each level is made or found in turn.
bool makeFoldersConfined(const OpenRoot& root, const std::vector<std::wstring>& names,
                         std::size_t count) {
    const std::optional<std::wstring> folder = relativeName(names, count);
    if (!folder) {
        return false;
    }
    if (folder->empty()) {
        return true;
    }
    const NewEntry outcome = makeOrFindFolderBelow(levelsOf(root.folder()), *folder);
    if (outcome != NewEntry::kNoFolder) {
        return outcome == NewEntry::kMade;
    }
    for (std::size_t level = 1; level <= count; ++level) {
        const std::optional<std::wstring> upTo = relativeName(names, level);
        if (!upTo || (!upTo->empty() &&
                      makeOrFindFolderBelow(levelsOf(root.folder()), *upTo) != NewEntry::kMade)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The root is held open without leave to rename or remove it: the paths of the entries made
// below it stay its paths for as long as it is open.
OpenRoot::OpenRoot(std::string_view root) : m_path(root) {
    const std::optional<std::wstring> wide = root.empty() ? fullWidePath("\\") : fullWidePath(root);
    if (!wide) {
        return;
    }
    const HANDLE folder = openFolderLevel(*wide, true);
    if (folder == INVALID_HANDLE_VALUE) {
        return;
    }
    FolderLevels levels;
    if (std::wstring place = placeNameForProofs(folder); !place.empty()) {
        levels.descend(folder, *wide, 0, {});
        levels.setPlaceName(std::move(place));
        levels.keepProvenFolders(std::make_shared<ProvenFolders>());
        m_folder = folderHandleOf(std::move(levels));
        return;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    std::wstring resolvedName = resolvedNameOf(folder);
    if (!GetFileInformationByHandle(folder, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || resolvedName.empty()) {
        CloseHandle(folder);
        return;
    }
    // Where the system can tell, entries are made through the folder the root resolves to,
    // not through a link there that might be pointed elsewhere meanwhile.
    std::wstring path = finalPathOf(folder);
    levels.descend(folder, path.empty() ? *wide : std::move(path), information.dwVolumeSerialNumber,
                   std::move(resolvedName));
    m_folder = folderHandleOf(std::move(levels));
}

bool folderExistsBelow(const OpenRoot& rootFolder, std::string_view path) {
    if (endsWithSeparator(path)) {
        return false;
    }
    const std::optional<NamesBelow> below = namesBelow(rootFolder.path(), path);
    if (!below) {
        return false;
    }
    if (isConfined(rootFolder)) {
        const std::optional<std::wstring> folder = relativeName(below->names, below->names.size());
        return folder && (folder->empty() || openEntryBelow(levelsOf(rootFolder.folder()), *folder,
                                                            EntryKind::kFolder, 0));
    }
    return walk(rootFolder, below->names, below->names.size()).has_value();
}

bool createFolderBelow(const OpenRoot& rootFolder, std::string_view path) {
    if (isConfined(rootFolder)) {
        const std::optional<std::wstring> folder =
            entryBelow(rootFolder, withoutTrailingSeparator(path));
        return folder &&
               makeEntryBelow(levelsOf(rootFolder.folder()), *folder, EntryKind::kFolder).outcome ==
                   NewEntry::kMade;
    }
    const std::optional<ParentAndName> place =
        parentAndName(rootFolder, withoutTrailingSeparator(path));
    return place && makeNewFolderIn(place->parent, place->name);
}

bool removeEmptyFolderBelow(const OpenRoot& rootFolder, std::string_view path) {
    if (isConfined(rootFolder)) {
        // Only a folder goes, never a link there, and only while empty: the system removes no
        // folder that has entries.
        const std::optional<std::wstring> folder =
            entryBelow(rootFolder, withoutTrailingSeparator(path));
        const ProvenEntry removing = folder ? openEntryBelow(levelsOf(rootFolder.folder()), *folder,
                                                             EntryKind::kFolder, DELETE)
                                            : ProvenEntry();
        return removing && removeOpenEntry(removing.handle.get());
    }
    const std::optional<ParentAndName> place =
        parentAndName(rootFolder, withoutTrailingSeparator(path));
    if (!place) {
        return false;
    }
    // Only a folder goes, never a link there, and only while empty.
    FolderLevels folder = place->parent.duplicate();
    BY_HANDLE_FILE_INFORMATION checked{};
    if (!descendInto(folder, place->name) ||
        !GetFileInformationByHandle(folder.handle(), &checked)) {
        return false;
    }
    // The folder is held without leave to remove it, so it is let go and opened again to be
    // removed through that handle, and only when it is still the folder looked at: never a
    // folder or link put at its path meanwhile.
    const std::wstring target = folder.path();
    folder.reset();
    const HANDLE removing =
        CreateFileW(target.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (removing == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION now{};
    const bool same = GetFileInformationByHandle(removing, &now) &&
                      (now.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
                      now.dwVolumeSerialNumber == checked.dwVolumeSerialNumber &&
                      now.nFileIndexHigh == checked.nFileIndexHigh &&
                      now.nFileIndexLow == checked.nFileIndexLow;
    const bool removed = same && removeOpenEntry(removing);
    CloseHandle(removing);
    return removed;
}

namespace {

// What a removal finds in the open entry: a placeholder the mirror made is a file of no length
// with one link, no reparse point, and no folder.
bool isPlaceholder(HANDLE entry) {
    BY_HANDLE_FILE_INFORMATION found{};
    return GetFileInformationByHandle(entry, &found) &&
           (found.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ==
               0 &&
           found.nFileSizeHigh == 0 && found.nFileSizeLow == 0 && found.nNumberOfLinks == 1;
}

RemovalOutcome removeIfPlaceholder(HANDLE entry, bool lookOnly) {
    if (!isPlaceholder(entry)) {
        return RemovalOutcome::kKept;
    }
    return lookOnly || removeOpenEntry(entry) ? RemovalOutcome::kRemoved : RemovalOutcome::kKept;
}

} // namespace

RemovalOutcome removePlaceholderBelow(const OpenRoot& rootFolder, std::string_view path,
                                      bool lookOnly) {
    if (isConfined(rootFolder)) {
        const std::optional<std::wstring> file = entryBelow(rootFolder, path);
        if (!file) {
            return RemovalOutcome::kGone;
        }
        // Shared with readers only: a program that holds it open for writing, or would open it
        // so while it is looked at, is never cut off from what it writes.
        const ProvenEntry removing =
            openEntryBelow(levelsOf(rootFolder.folder()), *file, EntryKind::kFile,
                           DELETE | FILE_READ_ATTRIBUTES, true);
        if (!removing) {
            // A folder, a link or anything else there is kept; only nothing there is gone.
            const std::optional<std::wstring> wide = fullWidePath(path);
            return wide && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES
                       ? RemovalOutcome::kKept
                       : RemovalOutcome::kGone;
        }
        return removeIfPlaceholder(removing.handle.get(), lookOnly);
    }
    const std::optional<ParentAndName> place = parentAndName(rootFolder, path);
    if (!place) {
        return RemovalOutcome::kGone;
    }
    // The parent is held without leave to rename it, so the path resolves inside it; the
    // entry itself is opened as it is, a link never followed.
    const std::wstring target = place->parent.path() + L"\\" + place->name;
    // Shared with readers only, as above.
    const HANDLE removing = CreateFileW(
        target.c_str(), DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (removing == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_FILE_NOT_FOUND ? RemovalOutcome::kGone
                                                      : RemovalOutcome::kKept;
    }
    const RemovalOutcome outcome = removeIfPlaceholder(removing, lookOnly);
    CloseHandle(removing);
    return outcome;
}

bool makeFoldersBelow(const OpenRoot& root, std::string_view path) {
    const std::optional<NamesBelow> below = namesBelow(root.path(), path);
    if (!below) {
        return false;
    }
    const std::size_t count =
        below->names.size() - (below->endsInSeparator || below->names.empty() ? 0 : 1);
    if (isConfined(root)) {
        return makeFoldersConfined(root, below->names, count);
    }
    // Usually the folder exists already.
    if (walk(root, below->names, count)) {
        return true;
    }
    FolderLevels current = root ? levelsOf(root.folder()).duplicate() : FolderLevels();
    if (!current) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::wstring& name = below->names[i];
        if (name == L".") {
            continue;
        }
        if (!descendInto(current, name) &&
            !(makeFolderIn(current, name) && descendInto(current, name))) {
            return false;
        }
    }
    return true;
}

NewEntry makeOrFindFileBelowRoot(const OpenRoot& root, std::string_view path, EntryTime modified) {
    if (isConfined(root)) {
        const std::optional<std::wstring> file = entryBelow(root, path);
        return file && !file->empty()
                   ? makeOrFindFileBelow(levelsOf(root.folder()), *file, modified)
                   : NewEntry::kFailed;
    }
    const std::optional<NamesBelow> below = namesBelow(root.path(), path);
    if (!below || !namesAnEntry(*below)) {
        return NewEntry::kFailed;
    }
    std::optional<FolderLevels> parent = walk(root, below->names, below->names.size() - 1);
    if (!parent) {
        return NewEntry::kNoFolder;
    }
    return makeOrFindFileIn(*parent, below->names.back(), modified);
}

bool setFolderTimeBelow(const OpenRoot& rootFolder, std::string_view path, std::int64_t seconds) {
    const std::optional<NamesBelow> below =
        namesBelow(rootFolder.path(), withoutTrailingSeparator(path));
    if (!below) {
        return false;
    }
    if (isConfined(rootFolder)) {
        const std::optional<std::wstring> folder = relativeName(below->names, below->names.size());
        const ProvenEntry opened = folder && !folder->empty()
                                       ? openEntryBelow(levelsOf(rootFolder.folder()), *folder,
                                                        EntryKind::kFolder, FILE_WRITE_ATTRIBUTES)
                                       : ProvenEntry();
        return opened && setModifiedTime(opened.handle.get(), seconds);
    }
    // The folder is held, as each level on its way, without leave to rename it: a handle of
    // its own with leave to set its times is opened from the held one.
    const std::optional<FolderLevels> folder = walk(rootFolder, below->names, below->names.size());
    if (!folder || below->names.empty()) {
        return false;
    }
    const OwnedHandle writable(
        ReOpenFile(folder->handle(), FILE_WRITE_ATTRIBUTES,
                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
    return writable && setModifiedTime(writable.get(), seconds);
}

FolderHandle openFolderBelow(const OpenRoot& rootFolder, std::string_view path) {
    const std::optional<NamesBelow> below =
        namesBelow(rootFolder.path(), withoutTrailingSeparator(path));
    if (!below) {
        return FolderHandle();
    }
    if (isConfined(rootFolder)) {
        const std::optional<std::wstring> folder = relativeName(below->names, below->names.size());
        FolderLevels opened = folder ? levelsOf(rootFolder.folder()).duplicate() : FolderLevels();
        return opened && (folder->empty() || descendConfined(opened, *folder))
                   ? folderHandleOf(std::move(opened))
                   : FolderHandle();
    }
    std::optional<FolderLevels> folder = walk(rootFolder, below->names, below->names.size());
    return folder ? folderHandleOf(std::move(*folder)) : FolderHandle();
}

} // namespace lindquay

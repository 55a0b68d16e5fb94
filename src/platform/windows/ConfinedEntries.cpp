#include "platform/windows/ConfinedEntries.h"

#include "platform/windows/EntryTimes.h"

#include "platform/windows/EntriesInFolder.h"
#include "platform/windows/NativeCalls.h"
#include "platform/windows/ProvenFolders.h"
#include "platform/windows/WidePath.h"

#include <cstdlib>
#include <mutex>

namespace lindquay {
namespace {

// Others may read and write what is held open, never rename nor remove it.
constexpr DWORD kShareKeepingPlace = FILE_SHARE_READ | FILE_SHARE_WRITE;

bool levelByLevelAsked() {
    const char* asked = std::getenv("LINDQUAY_LEVEL_BY_LEVEL");
    return asked != nullptr && *asked != '\0' && std::string_view(asked) != "0";
}

std::wstring expectedPlace(const FolderLevels& folder, std::wstring_view relative) {
    return relative.empty() ? folder.placeName() : joinedName(folder.placeName(), relative);
}

// The place the system reports for the open entry when it is the one asked for; empty
// otherwise.
std::wstring provenPlace(HANDLE entry, const FolderLevels& folder, std::wstring_view relative) {
    std::wstring place = NativeCalls::get()->placeName(entry);
    return !place.empty() && samePath(place, expectedPlace(folder, relative)) ? place
                                                                              : std::wstring();
}

bool isReparsePoint(HANDLE entry) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return !GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag) ||
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The entry this call has just made goes again, and only while it is empty: a file only
// without data, a folder only without entries (the system refuses to remove one that has any).
void removeMadeEntry(HANDLE made, EntryKind kind) {
    if (kind == EntryKind::kFile) {
        FILE_STANDARD_INFO standard{};
        if (!GetFileInformationByHandleEx(made, FileStandardInfo, &standard, sizeof standard) ||
            standard.EndOfFile.QuadPart != 0) {
            return;
        }
    }
    removeOpenEntry(made);
}

DWORD kindOption(EntryKind kind) {
    return kind == EntryKind::kFolder ? FILE_DIRECTORY_FILE : FILE_NON_DIRECTORY_FILE;
}

// The folder at `relative` below `base`, proven at its place: `base` itself for an empty name,
// one held among `base`'s proven folders, or one opened and proven now, then held (or kept in
// `unheld` where `base` holds none). Null when no folder is there (`missing` then tells
// whether nothing is there at all) or it is found at another place. The caller holds the
// proven folders' lock.
const FolderLevels* provenFolder(const FolderLevels& base, std::wstring_view relative,
                                 FolderLevels& unheld, bool& missing) {
    missing = false;
    if (relative.empty()) {
        return &base;
    }
    ProvenFolders* held = base.provenFolders();
    if (held != nullptr) {
        if (const FolderLevels* found = held->find(relative)) {
            return found;
        }
    }
    void* handle = nullptr;
    const long answer = NativeCalls::get()->createRelative(
        base.handle(), relative, FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
        kShareKeepingPlace, FILE_OPEN, FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, handle);
    missing = answer == status::kObjectNameNotFound || answer == status::kObjectPathNotFound;
    if (answer != status::kSuccess) {
        return nullptr;
    }
    OwnedHandle opened(handle);
    std::wstring place =
        isReparsePoint(handle) ? std::wstring() : provenPlace(handle, base, relative);
    if (place.empty()) {
        return nullptr;
    }
    FolderLevels folder;
    folder.descend(opened.release(), joinedName(base.path(), relative), 0, {});
    folder.setPlaceName(std::move(place));
    if (held != nullptr) {
        return held->hold(std::wstring(relative), std::move(folder));
    }
    unheld = std::move(folder);
    return &unheld;
}

// The lock of the folders held below `base`, taken; none when it holds none.
std::unique_lock<std::mutex> lockProvenFolders(const FolderLevels& base) {
    ProvenFolders* held = base.provenFolders();
    return held != nullptr ? std::unique_lock(held->lock()) : std::unique_lock<std::mutex>();
}

} // namespace

std::wstring placeNameForProofs(void* folder) {
    const NativeCalls* calls = NativeCalls::get();
    if (calls == nullptr || levelByLevelAsked()) {
        return {};
    }
    // The folder opened again relative to itself, by an empty name, tells whether the system
    // takes OBJ_DONT_REPARSE: one that doesn't know the flag refuses it as an invalid parameter.
    void* reopened = nullptr;
    if (calls->createRelative(folder, L"", FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                              FILE_DIRECTORY_FILE, reopened) != status::kSuccess) {
        return {};
    }
    CloseHandle(reopened);
    return calls->placeName(folder);
}

MadeEntry makeEntryBelow(const FolderLevels& folder, std::wstring_view relative, EntryKind kind) {
    MadeEntry made;
    const NativeCalls* calls = NativeCalls::get();
    if (calls == nullptr || !folder || folder.placeName().empty() || relative.empty()) {
        return made;
    }
    const std::unique_lock lock = lockProvenFolders(folder);
    // The entry is made by its last name inside its folder, proven first: the create meets no
    // other name.
    const std::size_t cut = relative.rfind(L'\\');
    const std::wstring_view parentName =
        cut == std::wstring_view::npos ? std::wstring_view() : relative.substr(0, cut);
    const std::wstring_view name = relative.substr(parentName.empty() ? 0 : cut + 1);
    FolderLevels unheld;
    bool missing = false;
    const FolderLevels* parent = provenFolder(folder, parentName, unheld, missing);
    if (parent == nullptr) {
        made.outcome = missing ? NewEntry::kNoFolder : NewEntry::kFailed;
        return made;
    }
    const bool isFolder = kind == EntryKind::kFolder;
    void* handle = nullptr;
    const long answer =
        calls->createRelative(parent->handle(), name,
                              (isFolder ? FILE_LIST_DIRECTORY | FILE_TRAVERSE : GENERIC_WRITE) |
                                  FILE_READ_ATTRIBUTES | DELETE,
                              isFolder ? kShareKeepingPlace : FILE_SHARE_READ, FILE_CREATE,
                              kindOption(kind) | FILE_OPEN_REPARSE_POINT, handle);
    if (answer == status::kObjectNameCollision) {
        made.outcome = NewEntry::kExists;
    } else if (answer == status::kObjectPathNotFound) {
        made.outcome = NewEntry::kNoFolder;
    }
    if (answer != status::kSuccess) {
        return made;
    }
    made.handle.reset(handle);
    // FILE_CREATE makes a new entry or none, so what is open is this call's own.
    std::wstring place = provenPlace(handle, *parent, name);
    if (place.empty()) {
        removeMadeEntry(handle, kind);
        made.handle.reset();
        return made;
    }
    // The handle is not held for the entries that go into a new folder: it was opened with
    // leave to delete, for removing a misplaced entry, and while it is open every other open of
    // the folder would have to share deleting. The first entry inside opens it without.
    made.outcome = NewEntry::kMade;
    return made;
}

ProvenEntry openEntryBelow(const FolderLevels& folder, std::wstring_view relative, EntryKind kind,
                           unsigned long access, bool onlyReaders) {
    ProvenEntry entry;
    const NativeCalls* calls = NativeCalls::get();
    if (calls == nullptr || !folder || folder.placeName().empty()) {
        return entry;
    }
    void* handle = nullptr;
    if (calls->createRelative(folder.handle(), relative, access | FILE_READ_ATTRIBUTES,
                              onlyReaders ? FILE_SHARE_READ : kShareKeepingPlace, FILE_OPEN,
                              kindOption(kind) | FILE_OPEN_REPARSE_POINT,
                              handle) != status::kSuccess) {
        return entry;
    }
    OwnedHandle opened(handle);
    if (isReparsePoint(handle)) {
        return entry;
    }
    entry.place = provenPlace(handle, folder, relative);
    if (!entry.place.empty()) {
        entry.handle = std::move(opened);
    }
    return entry;
}

NewEntry makeOrFindFolderBelow(const FolderLevels& folder, std::wstring_view relative) {
    const MadeEntry made = makeEntryBelow(folder, relative, EntryKind::kFolder);
    if (made.outcome != NewEntry::kExists) {
        return made.outcome;
    }
    // The folder found is proven, and held where the folder holds proven ones: its entries
    // usually follow.
    const std::unique_lock lock = lockProvenFolders(folder);
    FolderLevels unheld;
    bool missing = false;
    return provenFolder(folder, relative, unheld, missing) != nullptr ? NewEntry::kMade
                                                                      : NewEntry::kFailed;
}

NewEntry makeOrFindFileBelow(const FolderLevels& folder, std::wstring_view relative,
                             EntryTime modified) {
    const MadeEntry made = makeEntryBelow(folder, relative, EntryKind::kFile);
    if (made.outcome == NewEntry::kMade) {
        setModifiedTime(made.handle.get(), modified);
    }
    if (made.outcome != NewEntry::kExists) {
        return made.outcome;
    }
    // Opened to be looked at only: no leave to read or write its data.
    const ProvenEntry file = openEntryBelow(folder, relative, EntryKind::kFile, 0);
    return file && GetFileType(file.handle.get()) == FILE_TYPE_DISK ? NewEntry::kExists
                                                                    : NewEntry::kFailed;
}

bool descendConfined(FolderLevels& folder, std::wstring_view name) {
    ProvenEntry level =
        openEntryBelow(folder, name, EntryKind::kFolder, FILE_LIST_DIRECTORY | FILE_TRAVERSE);
    if (!level) {
        return false;
    }
    std::wstring path = folder.path();
    path.push_back(L'\\');
    path.append(name);
    folder.descend(level.handle.release(), std::move(path), 0, {});
    folder.setPlaceName(std::move(level.place));
    return true;
}

} // namespace lindquay

#include "platform/windows/EntriesInFolder.h"

#include "platform/windows/EntryTimes.h"

#include "platform/windows/ConfinedEntries.h"
#include "platform/windows/OwnedHandle.h"
#include "platform/windows/WidePath.h"

#include <windows.h>

namespace lindquay {
namespace {

// Others may read and write what is held open, never rename nor remove it.
constexpr DWORD kShareKeepingPlace = FILE_SHARE_READ | FILE_SHARE_WRITE;

std::wstring pathInside(const FolderLevels& folder, std::wstring_view name) {
    std::wstring path = folder.path();
    path.push_back(L'\\');
    path.append(name);
    return path;
}

// Where an open entry resolves, and what it is.
struct Resolved {
    BY_HANDLE_FILE_INFORMATION information{};
    std::wstring name; // empty when unknown
};

Resolved resolve(HANDLE handle) {
    Resolved resolved;
    if (GetFileInformationByHandle(handle, &resolved.information)) {
        resolved.name = resolvedNameOf(handle);
    }
    return resolved;
}

// A name of the 8.3 form, as every short name is: up to eight characters, then at most one
// dot and up to three more.
bool mayBeShortName(std::wstring_view name) {
    const std::size_t dot = name.find(L'.');
    const std::wstring_view base = name.substr(0, dot);
    const std::wstring_view extension =
        dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot + 1);
    return base.size() <= 8 && extension.size() <= 3 &&
           extension.find(L'.') == std::wstring_view::npos;
}

// The entry at the path is listed in its folder under that name itself, not only under its
// short name. Windows opens an entry by its short name too ("LONGFI~1.TXT" for
// "longfilename.txt"), and the name it then reports for the open entry (FileNameInfo) is the
// name as opened, so the resolved-name check alone would take the short name for the entry's
// own. The listing holds both names of each entry; the long one is what the folder shows.
// (GetFinalPathNameByHandleW would give long names too, but Wine cannot give it for paths
// longer than 260 characters.) The entry is held open without leave to rename or remove it,
// so the path still reaches it.
bool isListedUnder(const std::wstring& path, std::wstring_view name) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return samePath(found.cFileName, name);
}

// The open entry is no reparse point, is a folder or not as wanted, and is the entry of that
// name inside the folder: the system resolves it to the folder's volume and name and that
// name, and a name that could be a short name is the entry's own. A link of any kind resolves
// elsewhere.
bool isEntryOf(const Resolved& entry, const FolderLevels& folder, std::wstring_view name,
               bool wantFolder) {
    const DWORD attributes = entry.information.dwFileAttributes;
    return !entry.name.empty() && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
           ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == wantFolder &&
           entry.information.dwVolumeSerialNumber == folder.volume() &&
           samePath(entry.name, joinedName(folder.resolvedName(), name)) &&
           (!mayBeShortName(name) || isListedUnder(pathInside(folder, name), name));
}

// Removes the folder this call has just made at that path when it is still an empty folder.
void removeMadeFolder(const std::wstring& path) {
    const OwnedHandle made(CreateFileW(
        path.c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareKeepingPlace, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (made && GetFileInformationByHandle(made.get(), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        removeOpenEntry(made.get());
    }
}

enum class CarefulFolder { kMade, kThere, kFailed };

// Makes the folder by its checked path, or finds the one there; a link to a folder is no
// folder here: entries made in it would land wherever it points.
CarefulFolder makeFolderCarefully(const FolderLevels& folder, std::wstring_view name) {
    const std::wstring path = pathInside(folder, name);
    const bool made = CreateDirectoryW(path.c_str(), nullptr);
    if (!made && GetLastError() != ERROR_ALREADY_EXISTS) {
        return CarefulFolder::kFailed;
    }
    {
        const OwnedHandle level(openFolderLevel(path, false));
        if (level && isEntryOf(resolve(level.get()), folder, name, true)) {
            return made ? CarefulFolder::kMade : CarefulFolder::kThere;
        }
    }
    // A refused call leaves nothing behind: a folder it made (under another name too, that
    // its path still reaches) goes again, only while empty. The folder is let go first: it was
    // held without leave to remove it.
    if (made) {
        removeMadeFolder(path);
    }
    return CarefulFolder::kFailed;
}

} // namespace

void* openFolderLevel(const std::wstring& path, bool followLink) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    // Entries are also opened relative to the folder's handle, through it.
    return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_TRAVERSE,
                       kShareKeepingPlace, nullptr, OPEN_EXISTING, flags, nullptr);
}

bool descendInto(FolderLevels& folder, std::wstring_view name) {
    if (!folder || !isPlainName(name)) {
        return false;
    }
    if (!folder.placeName().empty()) {
        return descendConfined(folder, name);
    }
    const std::wstring path = pathInside(folder, name);
    OwnedHandle level(openFolderLevel(path, false));
    if (!level) {
        return false;
    }
    Resolved entry = resolve(level.get());
    if (!isEntryOf(entry, folder, name, true)) {
        return false;
    }
    folder.descend(level.release(), path, entry.information.dwVolumeSerialNumber,
                   std::move(entry.name));
    return true;
}

bool removeOpenEntry(void* handle) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                      sizeof disposition);
}

bool makeFolderIn(const FolderLevels& folder, std::wstring_view name) {
    if (!folder || !isPlainName(name)) {
        return false;
    }
    if (!folder.placeName().empty()) {
        return makeOrFindFolderBelow(folder, name) == NewEntry::kMade;
    }
    return makeFolderCarefully(folder, name) != CarefulFolder::kFailed;
}

bool makeNewFolderIn(const FolderLevels& folder, std::wstring_view name) {
    if (!folder || !isPlainName(name)) {
        return false;
    }
    if (!folder.placeName().empty()) {
        return makeEntryBelow(folder, name, EntryKind::kFolder).outcome == NewEntry::kMade;
    }
    return makeFolderCarefully(folder, name) == CarefulFolder::kMade;
}

NewEntry makeOrFindFileIn(const FolderLevels& folder, std::wstring_view name, EntryTime modified) {
    if (!folder || !isPlainName(name)) {
        return NewEntry::kFailed;
    }
    if (!folder.placeName().empty()) {
        return makeOrFindFileBelow(folder, name, modified);
    }
    const std::wstring path = pathInside(folder, name);
    // Usually nothing is there yet: a new file is made with one call. When it fails a check
    // afterwards it goes again: a refused call leaves nothing behind.
    const OwnedHandle created(CreateFileW(
        path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | DELETE, kShareKeepingPlace, nullptr,
        CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (created) {
        if (isEntryOf(resolve(created.get()), folder, name, false)) {
            setModifiedTime(created.get(), modified);
            return NewEntry::kMade;
        }
        removeOpenEntry(created.get());
        return NewEntry::kFailed;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND) {
        return NewEntry::kNoFolder;
    }
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
        return NewEntry::kFailed;
    }
    // Whatever stands there is only looked at: opened without leave to read or write its data,
    // and a folder does not open without backup semantics.
    const OwnedHandle existing(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareKeepingPlace,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                           nullptr));
    return existing && GetFileType(existing.get()) == FILE_TYPE_DISK &&
                   isEntryOf(resolve(existing.get()), folder, name, false)
               ? NewEntry::kExists
               : NewEntry::kFailed;
}

} // namespace lindquay

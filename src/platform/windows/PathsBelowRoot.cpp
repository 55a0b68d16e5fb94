#include "platform/PathsBelowRoot.h"

#include "platform/windows/EntriesInFolder.h"
#include "platform/windows/WidePath.h"
#include "text/DoubleByteText.h"
#include "text/Utf16.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace lindquay {
namespace {

// The names of what follows the root in the path, empty ones left out, and whether it ends in
// a separator.
struct NamesBelow {
    std::vector<std::wstring> names;
    bool endsInSeparator = false;
};

// Nothing when the path does not start with the root and a separator, or has no wide form.
std::optional<NamesBelow> namesBelow(std::string_view root, std::string_view path) {
    if (path.substr(0, root.size()) != root) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(root.size());
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/') {
        return std::nullopt;
    }
    const std::optional<std::wstring> wide =
        rest.find('\0') == std::string_view::npos ? gb18030ToUtf16(rest) : std::nullopt;
    if (!wide) {
        return std::nullopt;
    }
    NamesBelow below;
    std::size_t start = 0;
    while (start < wide->size()) {
        const std::size_t end = std::min(wide->find_first_of(L"\\/", start), wide->size());
        if (end > start) {
            below.names.push_back(wide->substr(start, end - start));
        }
        start = end + 1;
    }
    below.endsInSeparator = !wide->empty() && (wide->back() == L'\\' || wide->back() == L'/');
    return below;
}

// Opens the folder `count` names down from the root, one level at a time, each checked; "."
// stays where it is and ".." fails.
std::optional<FolderHandle> walk(const OpenRoot& root, const std::vector<std::wstring>& names,
                                 std::size_t count) {
    FolderHandle current = root ? root.folder().duplicate() : FolderHandle();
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
    FolderHandle parent;
    std::wstring name;
};

std::optional<ParentAndName> parentAndName(const OpenRoot& root, std::string_view path) {
    std::optional<NamesBelow> below = namesBelow(root.path(), path);
    if (!below || below->endsInSeparator || below->names.empty() || below->names.back() == L"." ||
        below->names.back() == L"..") {
        return std::nullopt;
    }
    std::optional<FolderHandle> parent = walk(root, below->names, below->names.size() - 1);
    if (!parent) {
        return std::nullopt;
    }
    return ParentAndName{std::move(*parent), std::move(below->names.back())};
}

std::string_view withoutTrailingSeparator(std::string_view path) {
    return endsWithSeparator(path) ? path.substr(0, path.size() - 1) : path;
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
    m_folder.descend(folder, path.empty() ? *wide : std::move(path),
                     information.dwVolumeSerialNumber, std::move(resolvedName));
}

bool folderExistsBelow(std::string_view root, std::string_view path) {
    if (endsWithSeparator(path)) {
        return false;
    }
    const std::optional<NamesBelow> below = namesBelow(root, path);
    if (!below) {
        return false;
    }
    const OpenRoot rootFolder(root);
    return walk(rootFolder, below->names, below->names.size()).has_value();
}

bool createFolderBelow(std::string_view root, std::string_view path) {
    const OpenRoot rootFolder(root);
    const std::optional<ParentAndName> place =
        parentAndName(rootFolder, withoutTrailingSeparator(path));
    if (!place || !isPlainName(place->name)) {
        return false;
    }
    const std::wstring folder = place->parent.path() + L'\\' + place->name;
    return CreateDirectoryW(folder.c_str(), nullptr);
}

bool removeEmptyFolderBelow(std::string_view root, std::string_view path) {
    const OpenRoot rootFolder(root);
    const std::optional<ParentAndName> place =
        parentAndName(rootFolder, withoutTrailingSeparator(path));
    if (!place) {
        return false;
    }
    // Only a folder goes, never a link there, and only while empty.
    FolderHandle folder = place->parent.duplicate();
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

bool makeFoldersBelow(std::string_view root, std::string_view path) {
    return makeFoldersBelow(OpenRoot(root), path);
}

bool makeFoldersBelow(const OpenRoot& root, std::string_view path) {
    const std::optional<NamesBelow> below = namesBelow(root.path(), path);
    if (!below) {
        return false;
    }
    const std::size_t count =
        below->names.size() - (below->endsInSeparator || below->names.empty() ? 0 : 1);
    // Usually the folder exists already.
    if (walk(root, below->names, count)) {
        return true;
    }
    FolderHandle current = root ? root.folder().duplicate() : FolderHandle();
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

bool createFileWithLengthBelow(std::string_view root, std::string_view path, long long length) {
    return createFileWithLengthBelow(OpenRoot(root), path, length);
}

bool createFileWithLengthBelow(const OpenRoot& root, std::string_view path, long long length) {
    const std::optional<ParentAndName> place = parentAndName(root, path);
    return place && createFileWithLengthIn(place->parent, place->name, length);
}

// Windows checks every name on the way as it creates: the one careful way does for both.
bool emptyExistingFileBelow(const OpenRoot& root, std::string_view path) {
    return createFileWithLengthBelow(root, path, 0);
}

FolderHandle openFolderBelow(std::string_view root, std::string_view path) {
    const std::optional<NamesBelow> below = namesBelow(root, withoutTrailingSeparator(path));
    if (!below) {
        return FolderHandle();
    }
    const OpenRoot rootFolder(root);
    std::optional<FolderHandle> folder = walk(rootFolder, below->names, below->names.size());
    return folder ? std::move(*folder) : FolderHandle();
}

} // namespace lindquay

#include "platform/windows/EntriesInFolder.h"

#include "platform/windows/WidePath.h"

#include <windows.h>

namespace lindquay {
namespace {

// Others may read and write what is held open, never rename nor remove it.
constexpr DWORD kShareKeepingPlace = FILE_SHARE_READ | FILE_SHARE_WRITE;

class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle() {
        if (*this) {
            CloseHandle(m_handle);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    explicit operator bool() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    HANDLE release() {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    HANDLE m_handle;
};

std::wstring pathInside(const FolderHandle& folder, std::wstring_view name) {
    std::wstring path = folder.path();
    path.push_back(L'\\');
    path.append(name);
    return path;
}

// The open entry is no reparse point, is a folder or not as wanted, and is what its path
// names: the system resolves it to exactly that path. Answers the resolved path, empty when a
// check fails.
std::wstring checkedPath(HANDLE handle, const std::wstring& path, bool folder) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) ||
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        ((tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder) {
        return {};
    }
    std::wstring resolved = finalPathOf(handle);
    return samePath(resolved, path) ? resolved : std::wstring();
}

bool setLength(HANDLE file, long long length) {
    LARGE_INTEGER position{};
    position.QuadPart = length;
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

// A regular file on disk, with one name, that is what its path names.
bool isOwnFile(HANDLE file, const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
           information.nNumberOfLinks == 1 && !checkedPath(file, path, false).empty();
}

} // namespace

void* openFolderLevel(const std::wstring& path, bool followLink) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, kShareKeepingPlace,
                       nullptr, OPEN_EXISTING, flags, nullptr);
}

bool descendInto(FolderHandle& folder, std::wstring_view name) {
    if (!folder || !isPlainName(name)) {
        return false;
    }
    const std::wstring path = pathInside(folder, name);
    Handle level(openFolderLevel(path, false));
    if (!level) {
        return false;
    }
    std::wstring resolved = checkedPath(level.get(), path, true);
    if (resolved.empty()) {
        return false;
    }
    folder.descend(level.release(), std::move(resolved));
    return true;
}

bool makeFolderIn(const FolderHandle& folder, std::wstring_view name) {
    if (!folder || !isPlainName(name)) {
        return false;
    }
    const std::wstring path = pathInside(folder, name);
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }
    // A link to a folder is no folder here: entries made in it would land wherever it points.
    const Handle level(openFolderLevel(path, false));
    return level && !checkedPath(level.get(), path, true).empty();
}

bool createFileWithLengthIn(const FolderHandle& folder, std::wstring_view name, long long length) {
    if (!folder || length < 0 || !isPlainName(name)) {
        return false;
    }
    const std::wstring path = pathInside(folder, name);
    // Usually nothing is there yet: a new file is made with one call.
    const Handle created(
        CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, kShareKeepingPlace, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (created) {
        return !checkedPath(created.get(), path, false).empty() &&
               (length == 0 || setLength(created.get(), length));
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
        return false;
    }
    // Whatever stands there is looked at before its length is touched; a folder does not open
    // without backup semantics.
    const Handle existing(CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                      kShareKeepingPlace, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return existing && isOwnFile(existing.get(), path) && setLength(existing.get(), length);
}

} // namespace lindquay

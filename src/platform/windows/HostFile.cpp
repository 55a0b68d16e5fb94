/*
 * Opens a host file for reading as a C stream. It converts the UTF-8 path, opens the entry itself
 * without following a link, and checks through the handle that it is a plain file on disk. Only
 * then does the handle become a CRT descriptor, and the descriptor a stream, with errno set when a
 * step before the hand-over fails.
 */
#include "platform/HostFile.h"

#include "platform/windows/OwnedHandle.h"
#include "text/Utf16.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace lindquay {

std::FILE* openHostFileForReading(const std::string& hostPath) {
    const std::optional<std::wstring> wide = utf8ToUtf16(hostPath);
    if (!wide) {
        errno = EINVAL;
        return nullptr;
    }
    // The entry itself is opened, a link never followed, and looked at through the handle.
    OwnedHandle file(CreateFileW(wide->c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        // For example, a missing file or folder gives ENOENT, and any other error, such as a
        // sharing violation, gives EACCES.
        errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
        return nullptr;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // A link, a folder, a device or a pipe gives EINVAL; the handle closes as file goes.
    if (!GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
        (tag.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
        GetFileType(file.get()) != FILE_TYPE_DISK) {
        errno = EINVAL;
        return nullptr;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        return nullptr;
    }
    // The descriptor owns the handle from here on: releasing it keeps OwnedHandle from closing it
    // a second time.
    file.release();
    std::FILE* stream = _fdopen(descriptor, "rb");
    if (stream == nullptr) {
        // Closing the descriptor closes the handle with it.
        _close(descriptor);
    }
    return stream;
}

} // namespace lindquay

#include "platform/HostFile.h"

#include "text/Utf16.h"

#include <cerrno>
#include <windows.h>

namespace lindquay {

std::FILE* openHostFileForReading(const std::string& hostPath) {
    const std::optional<std::wstring> wide = utf8ToUtf16(hostPath);
    if (!wide) {
        errno = EINVAL;
        return nullptr;
    }
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        errno = ENOENT;
        return nullptr;
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        errno = EINVAL;
        return nullptr;
    }
    return _wfopen(wide->c_str(), L"rb");
}

} // namespace lindquay

#include "export/HostFileChecks.h"

#include "text/Utf16.h"

#include <cerrno>
#include <sys/stat.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace lindquay {

std::string databaseFileProblem(const std::string& hostPath) {
    const std::optional<std::wstring> wide = utf8ToUtf16(hostPath);
    struct _stat64 status {};
    if (!wide || _wstat64(wide->c_str(), &status) != 0) {
        // Any other error is left to SQLite, which names it.
        return wide && errno == ENOENT ? "没有这个文件 (no such file)" : "";
    }
    return (status.st_mode & _S_IFMT) == _S_IFREG ? "" : "不是普通文件 (not a regular file)";
}

// Windows itself refuses most of what the check keeps out on Linux: a device has no name a new
// file can take, a folder can't be replaced by a file, and the database can't be replaced while
// it is open, as it is until the list is complete. A read-only file would be refused only when
// the complete list takes its place, so it is refused first.
std::string outputFileProblem(const std::string& hostPath, const std::string&) {
    const std::optional<std::wstring> wide = utf8ToUtf16(hostPath);
    const DWORD attributes = wide ? GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return "原有的文件不可写 (the earlier file is not writable): 只读 (read-only)";
    }
    return {};
}

// The new file takes the name itself, as the host's replacing file does.
std::string outputTarget(const std::string& hostPath) {
    return hostPath;
}

// A new file has the attributes of any file; the earlier one could only be read-only, which
// is refused before.
std::string givePermissionsOf(const std::string&, std::FILE*) {
    return {};
}

} // namespace lindquay

#include "export/HostFileChecks.h"

#include "text/Utf16.h"

#include <cerrno>
#include <sys/stat.h>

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

// Windows itself refuses what the check keeps out on Linux: a device has no name a new file can
// take, a folder can't be replaced by a file, and the database can't be replaced while it is
// open, as it is until the list is complete.
std::string outputFileProblem(const std::string&, const std::string&) {
    return {};
}

} // namespace lindquay

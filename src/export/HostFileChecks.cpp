#include "export/HostFileChecks.h"

#include <cerrno>
#include <sys/stat.h>

namespace lindquay {

std::string databaseFileProblem(const std::string& hostPath) {
    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0) {
        // Any other error is left to SQLite, which names it.
        return errno == ENOENT ? "没有这个文件 (no such file)" : "";
    }
    return S_ISREG(status.st_mode) ? "" : "不是普通文件 (not a regular file)";
}

std::string outputFileProblem(const std::string& hostPath, const std::string& databaseHostPath) {
    struct stat output {};
    // A link is replaced by the new file, never followed.
    if (lstat(hostPath.c_str(), &output) != 0 || S_ISLNK(output.st_mode)) {
        return {};
    }
    if (!S_ISREG(output.st_mode)) {
        return "那里是文件夹或特殊文件，不是普通文件 (a folder or special file stands there, not a "
               "regular file); 写到标准输出请用 (for standard output use) --out -";
    }
    struct stat database {};
    if (stat(databaseHostPath.c_str(), &database) == 0 && database.st_dev == output.st_dev &&
        database.st_ino == output.st_ino) {
        return "这是数据库本身 (it is the database itself)";
    }
    return {};
}

} // namespace lindquay

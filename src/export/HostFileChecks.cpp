#include "export/HostFileChecks.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace lindquay {
namespace {

// As many links as the kernel follows in one path before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.rfind('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

} // namespace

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
    if (stat(hostPath.c_str(), &output) != 0) {
        // A missing file, or a link that leads to none, is made; anything else is said.
        return errno == ENOENT ? "" : std::strerror(errno);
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
    if (access(hostPath.c_str(), W_OK) != 0) {
        return "原有的文件不可写 (the earlier file is not writable): " +
               std::string(std::strerror(errno));
    }
    return {};
}

std::string outputTarget(const std::string& hostPath) {
    std::string path = hostPath;
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof target) {
            break; // no link (or one too long to follow, which the writing then reports)
        }
        const std::string leadsTo(target, static_cast<std::size_t>(length));
        path = leadsTo.starts_with('/') ? leadsTo : folderOf(path) + leadsTo;
    }
    return path;
}

std::string givePermissionsOf(const std::string& earlierHostPath, std::FILE* replacement) {
    struct stat earlier {};
    if (stat(earlierHostPath.c_str(), &earlier) != 0) {
        return errno == ENOENT ? "" : std::strerror(errno);
    }
    if (fchmod(fileno(replacement), earlier.st_mode & 07777) != 0) {
        return std::strerror(errno);
    }
    return {};
}

} // namespace lindquay

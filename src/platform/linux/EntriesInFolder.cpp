#include "platform/linux/EntriesInFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace lindquay {

FileDescriptor openFolderIn(int folder, const std::string& name) {
    return FileDescriptor(
        openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
}

bool makeFolderIn(int folder, const std::string& name) {
    if (mkdirat(folder, name.c_str(), 0777) == 0) {
        return true;
    }
    struct stat status {};
    // A link to a folder is no folder here: entries made in it would land wherever it points.
    return errno == EEXIST && fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(status.st_mode);
}

bool createFileWithLengthIn(int folder, const std::string& name, long long length) {
    if (length < 0) {
        return false;
    }
    // Usually nothing is there yet: a file this call creates is a new regular file, and one
    // call makes it. Otherwise whatever stands at the path is looked at first: it is never
    // waited on nor gone through (a FIFO without a reader fails at once with O_NONBLOCK; a
    // symbolic link as the last component is not followed), and anything but a regular file
    // is a failure. A file with more than one name is never cut: its data belongs to another
    // name too, maybe outside the mirror.
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    FileDescriptor created(openat(folder, name.c_str(), kFlags | O_CREAT | O_EXCL, 0666));
    if (created) {
        return length == 0 || ftruncate(created.get(), static_cast<off_t>(length)) == 0;
    }
    if (errno != EEXIST) {
        return false;
    }
    const FileDescriptor file(openat(folder, name.c_str(), kFlags));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_nlink > 1) {
        return false;
    }
    return ftruncate(file.get(), static_cast<off_t>(length)) == 0;
}

} // namespace lindquay

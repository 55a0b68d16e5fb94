#include "platform/PathsBelowRoot.h"

#include "platform/HostPath.h"
#include "platform/linux/EntriesInFolder.h"
#include "platform/linux/FileDescriptor.h"
#include "platform/linux/FolderHandle.h"
#include "platform/linux/HostPathBelow.h"
#include "text/DoubleByteText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/openat2.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lindquay {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Calls `step` with each name of a host path in turn, empty ones left out; false as soon as a
// step answers false.
template <typename Step> bool eachName(const std::string& path, Step step) {
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        start = end + 1;
        if (!name.empty() && !step(name)) {
            return false;
        }
    }
    return true;
}

// Opens the next level, never a link; false when it is none.
bool descend(FileDescriptor& current, const std::string& name) {
    current = openFolderIn(current.get(), name);
    return static_cast<bool>(current);
}

// One level at a time, where the kernel can't check the whole path: a link as any level fails.
FileDescriptor walkBeneath(int root, const std::string& below) {
    FileDescriptor current(fcntl(root, F_DUPFD_CLOEXEC, 3));
    const bool walked = current && eachName(below, [&](const std::string& name) {
                            return name == "." || (name != ".." && descend(current, name));
                        });
    return walked ? std::move(current) : FileDescriptor();
}

constexpr std::uint64_t kResolveBelow =
    RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;

// openat2 below the open root; -1 with errno ENOSYS where the kernel can't check the path.
int openat2Below(int root, const std::string& below, std::uint64_t flags, std::uint64_t mode) {
    open_how how{};
    how.flags = flags;
    how.mode = mode;
    how.resolve = kResolveBelow;
    const long opened = syscall(SYS_openat2, root, below.c_str(), &how, sizeof how);
    // Kernels before 5.6 lack the call, and some sandboxes refuse it.
    if (opened < 0 && errno == EPERM) {
        errno = ENOSYS;
    }
    return static_cast<int>(opened);
}

// Opens the folder `below` (a host path relative to the open root) without going through a
// link or leaving the root: the kernel checks every level in one call where it can, otherwise
// one level at a time.
FileDescriptor openBeneath(int root, const std::string& below) {
    if (below.empty()) {
        return FileDescriptor(fcntl(root, F_DUPFD_CLOEXEC, 3));
    }
    FileDescriptor opened(openat2Below(root, below, kFolderFlags, 0));
    if (opened || errno != ENOSYS) {
        return opened;
    }
    return walkBeneath(root, below);
}

// The folder that holds the path's last name, open, and that name ("" for the root itself).
struct ParentAndName {
    FileDescriptor parent;
    std::string name;
};

std::optional<ParentAndName> parentAndName(const OpenRoot& root, std::string_view path) {
    std::optional<std::string> below = hostPathBelow(root.path(), path);
    if (!below || !root) {
        return std::nullopt;
    }
    const std::size_t cut = below->find_last_of('/');
    if (cut == std::string::npos) {
        return ParentAndName{FileDescriptor(fcntl(descriptorOf(root.folder()), F_DUPFD_CLOEXEC, 3)),
                             std::move(*below)};
    }
    ParentAndName place{openBeneath(descriptorOf(root.folder()), below->substr(0, cut)),
                        below->substr(cut + 1)};
    if (!place.parent) {
        return std::nullopt;
    }
    return place;
}

// The path without one trailing separator.
std::string_view withoutTrailingSeparator(std::string_view path) {
    return endsWithSeparator(path) ? path.substr(0, path.size() - 1) : path;
}

} // namespace

OpenRoot::OpenRoot(std::string_view root) : m_path(root) {
    if (const std::optional<std::string> host = toHostPath(root)) {
        m_folder =
            folderHandleOf(FileDescriptor(open(host->empty() ? "/" : host->c_str(), kFolderFlags)));
    }
}

bool folderExistsBelow(std::string_view root, std::string_view path) {
    if (endsWithSeparator(path)) {
        return false;
    }
    const std::optional<std::string> below = hostPathBelow(root, path);
    if (!below) {
        return false;
    }
    const OpenRoot rootFolder(root);
    return rootFolder && openBeneath(descriptorOf(rootFolder.folder()), *below);
}

bool createFolderBelow(std::string_view root, std::string_view path) {
    const std::optional<ParentAndName> place =
        parentAndName(OpenRoot(root), withoutTrailingSeparator(path));
    return place && !place->name.empty() &&
           mkdirat(place->parent.get(), place->name.c_str(), 0777) == 0;
}

bool removeEmptyFolderBelow(std::string_view root, std::string_view path) {
    const std::optional<ParentAndName> place =
        parentAndName(OpenRoot(root), withoutTrailingSeparator(path));
    // AT_REMOVEDIR removes a folder only, and only an empty one; a link there is refused.
    return place && !place->name.empty() &&
           unlinkat(place->parent.get(), place->name.c_str(), AT_REMOVEDIR) == 0;
}

bool makeFoldersBelow(const OpenRoot& root, std::string_view path) {
    const std::optional<std::string> below = hostPathBelow(root.path(), path);
    if (!below || !root) {
        return false;
    }
    const std::size_t cut = below->find_last_of('/');
    const std::string folder = cut == std::string::npos ? std::string() : below->substr(0, cut);
    // Usually the folder's parent exists already: open it and make the last level there.
    const std::size_t last = folder.find_last_of('/');
    const std::string lastName = folder.substr(last == std::string::npos ? 0 : last + 1);
    if (!lastName.empty() && lastName != "." && lastName != "..") {
        const FileDescriptor parent =
            openBeneath(descriptorOf(root.folder()),
                        last == std::string::npos ? std::string() : folder.substr(0, last));
        if (parent) {
            return makeFolderIn(parent.get(), lastName);
        }
    } else if (openBeneath(descriptorOf(root.folder()), folder)) {
        return true;
    }
    FileDescriptor current(fcntl(descriptorOf(root.folder()), F_DUPFD_CLOEXEC, 3));
    return current && eachName(folder, [&](const std::string& name) {
               return name != ".." && makeFolderIn(current.get(), name) && descend(current, name);
           });
}

bool createFileWithLengthBelow(const OpenRoot& root, std::string_view path, long long length) {
    if (length == 0 && root) {
        // Usually nothing is there yet: a new empty file is made with one call, which the
        // kernel resolves below the root without links. Anything else takes the careful way.
        if (const std::optional<std::string> below = hostPathBelow(root.path(), path);
            below && !below->empty() && below->back() != '/') {
            const int made = openat2Below(
                descriptorOf(root.folder()), *below,
                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0666);
            if (made >= 0) {
                close(made);
                return true;
            }
        }
    }
    const std::optional<ParentAndName> place = parentAndName(root, path);
    return place && !place->name.empty() &&
           createFileWithLengthIn(place->parent.get(), place->name, length);
}

bool emptyExistingFileBelow(const OpenRoot& root, std::string_view path) {
    const std::optional<std::string> below = hostPathBelow(root.path(), path);
    if (!root || !below || below->empty() || below->back() == '/') {
        return false;
    }
    // Looked at before anything is opened for writing: a FIFO or a device is never opened,
    // a link as the last name is not followed, and the kernel resolves every other name below
    // the root without links.
    const FileDescriptor place(
        openat2Below(descriptorOf(root.folder()), *below, O_PATH | O_CLOEXEC | O_NOFOLLOW, 0));
    if (!place) {
        // Where the kernel can't check the whole path, the careful way does.
        return errno == ENOSYS && createFileWithLengthBelow(root, path, 0);
    }
    struct stat status {};
    if (fstat(place.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink > 1) {
        return false;
    }
    // An empty file is left as it is: a second run over a finished mirror writes nothing.
    if (status.st_size == 0) {
        return true;
    }
    // The file looked at, opened for writing through its descriptor, and cut if it is still
    // the same file; without /proc, the careful way.
    const std::string self = "/proc/self/fd/" + std::to_string(place.get());
    const FileDescriptor file(open(self.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file) {
        return createFileWithLengthBelow(root, path, 0);
    }
    struct stat opened {};
    return fstat(file.get(), &opened) == 0 && opened.st_dev == status.st_dev &&
           opened.st_ino == status.st_ino && opened.st_nlink <= 1 && ftruncate(file.get(), 0) == 0;
}

FolderHandle openFolderBelow(std::string_view root, std::string_view path) {
    const std::optional<std::string> below = hostPathBelow(root, withoutTrailingSeparator(path));
    if (!below) {
        return FolderHandle();
    }
    const OpenRoot rootFolder(root);
    return rootFolder ? folderHandleOf(openBeneath(descriptorOf(rootFolder.folder()), *below))
                      : FolderHandle();
}

} // namespace lindquay

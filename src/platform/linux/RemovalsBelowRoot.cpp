#include "platform/linux/RemovalsBelowRoot.h"

#include "platform/linux/FolderWalk.h"
#include "platform/linux/HostEntryPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lindquay {
namespace {

// The folder holding the entry, and the entry's name in it.
struct EntryPlace {
    FileDescriptor owned; // none for an entry in the root itself
    int folder = -1;
    std::string name;
};

std::optional<EntryPlace> placeOf(int root, const std::string& path) {
    EntryPlace place;
    place.name = std::string(lastNameOf(path));
    const std::string_view folder = folderOf(path);
    if (folder.empty()) {
        place.folder = root;
        return place;
    }
    place.owned = openLevelByLevel(root, folder);
    if (!place.owned) {
        return std::nullopt;
    }
    place.folder = place.owned.get();
    return place;
}

} // namespace

RemovalOutcome removePlaceholderBelow(int root, const std::string& path, bool lookOnly) {
    const std::optional<EntryPlace> place = placeOf(root, path);
    struct stat status {};
    if (!place || fstatat(place->folder, place->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return RemovalOutcome::kGone;
    }
    if (!S_ISREG(status.st_mode) || status.st_size != 0 || status.st_nlink != 1) {
        return RemovalOutcome::kKept;
    }
    if (lookOnly) {
        return RemovalOutcome::kRemoved;
    }
    // A write lease is given only while no other descriptor of the file is open, and an open
    // by anybody else waits until it is let go: so nobody can be writing into the file, or
    // start to, between the look below and the removal. Where the file system gives no
    // leases, the file is kept.
    const FileDescriptor held(openat(place->folder, place->name.c_str(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!held || fstat(held.get(), &opened) != 0 || opened.st_ino != status.st_ino ||
        opened.st_dev != status.st_dev || fcntl(held.get(), F_SETLEASE, F_WRLCK) != 0) {
        return RemovalOutcome::kKept;
    }
    struct stat atName {};
    const bool stillThePlaceholder =
        fstat(held.get(), &opened) == 0 && opened.st_size == 0 && opened.st_nlink == 1 &&
        fstatat(place->folder, place->name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
        atName.st_ino == opened.st_ino && atName.st_dev == opened.st_dev;
    const bool removed =
        stillThePlaceholder && unlinkat(place->folder, place->name.c_str(), 0) == 0;
    fcntl(held.get(), F_SETLEASE, F_UNLCK);
    return removed ? RemovalOutcome::kRemoved : RemovalOutcome::kKept;
}

RemovalOutcome removeEmptyFolderBelow(int root, const std::string& path) {
    const std::optional<EntryPlace> place = placeOf(root, path);
    struct stat status {};
    if (!place || fstatat(place->folder, place->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return RemovalOutcome::kGone;
    }
    if (!S_ISDIR(status.st_mode)) {
        return RemovalOutcome::kKept;
    }
    // The kernel removes a folder only while it is empty, and never through a link.
    return unlinkat(place->folder, place->name.c_str(), AT_REMOVEDIR) == 0
               ? RemovalOutcome::kRemoved
               : RemovalOutcome::kKept;
}

} // namespace lindquay

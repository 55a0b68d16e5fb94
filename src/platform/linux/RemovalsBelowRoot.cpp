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
    // Something written into it between the look and the removal would be lost with it: the
    // look is made again as close to the removal as the calls allow.
    struct stat again {};
    if (fstatat(place->folder, place->name.c_str(), &again, AT_SYMLINK_NOFOLLOW) != 0 ||
        again.st_ino != status.st_ino || again.st_dev != status.st_dev || again.st_size != 0) {
        return RemovalOutcome::kKept;
    }
    return unlinkat(place->folder, place->name.c_str(), 0) == 0 ? RemovalOutcome::kRemoved
                                                                : RemovalOutcome::kKept;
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

#include "platform/linux/EntryTimes.h"

#include "platform/linux/FolderWalk.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace lindquay {
namespace {

void timesOf(std::int64_t seconds, timespec (&times)[2]) {
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = 0;
}

} // namespace

void setModifiedTime(int descriptor, EntryTime modified) {
    if (!modified) {
        return;
    }
    timespec times[2];
    timesOf(*modified, times);
    futimens(descriptor, times);
}

bool setFolderTimeBelow(int root, const std::string& path, std::int64_t seconds) {
    // The folder itself is opened by its name in its parent without following a link, and its
    // time set through that descriptor.
    const FileDescriptor folder = openLevelByLevel(root, path);
    if (!folder) {
        return false;
    }
    const FileDescriptor opened(openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened) {
        return false;
    }
    timespec times[2];
    timesOf(seconds, times);
    return futimens(opened.get(), times) == 0;
}

} // namespace lindquay

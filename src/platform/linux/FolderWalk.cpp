#include "platform/linux/FolderWalk.h"

#include "platform/WalkPause.h"
#include "platform/linux/ConfinedOpen.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

namespace lindquay {
namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Calls `step` with each name of a slash-separated path; stops at the first false.
template <typename Step> bool eachName(std::string_view path, Step step) {
    for (std::size_t start = 0; start < path.size();) {
        std::size_t end = path.find('/', start);
        end = end == std::string_view::npos ? path.size() : end;
        if (end > start && !step(path.substr(start, end - start))) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

EntryOutcome FolderWalk::enter(std::string_view name, bool make) {
    Level level{std::string(name)};
    if (make) {
        level.made = mkdirat(folder(), level.name.c_str(), 0777) == 0;
        if (!level.made && errno != EEXIST) {
            return EntryOutcome::kFailed;
        }
    }
    FileDescriptor opened(openat(folder(), level.name.c_str(), kFolderFlags));
    struct stat status {};
    if (!opened || (level.made && fstat(opened.get(), &status) != 0)) {
        const int error = errno;
        // A level made but not entered (no descriptor left, say) goes again at once.
        if (level.made) {
            unlinkat(folder(), level.name.c_str(), AT_REMOVEDIR);
        }
        // A link, or a file, where the level belongs: O_NOFOLLOW with O_DIRECTORY refuses both.
        return error == ENOTDIR || error == ELOOP ? EntryOutcome::kBlocked : EntryOutcome::kFailed;
    }
    level.device = status.st_dev;
    level.inode = status.st_ino;
    const bool made = level.made;
    m_current = std::move(opened);
    m_levels.push_back(std::move(level));
    pauseInWalk();
    return made ? EntryOutcome::kMade : EntryOutcome::kExisted;
}

EntryOutcome FolderWalk::enterAll(std::string_view path, bool make) {
    EntryOutcome failure = EntryOutcome::kExisted;
    const bool entered = eachName(path, [&](std::string_view name) {
        const EntryOutcome outcome = enter(name, make);
        if (!isThere(outcome)) {
            failure = outcome;
        }
        return isThere(outcome);
    });
    if (!entered) {
        return failure;
    }
    return madeAny() ? EntryOutcome::kMade : EntryOutcome::kExisted;
}

bool FolderWalk::madeAny() const {
    for (const Level& level : m_levels) {
        if (level.made) {
            return true;
        }
    }
    return false;
}

bool FolderWalk::stillAt(const std::string& path) const {
    if (path.size() < PATH_MAX && confinedOpensWork()) {
        const int opened = openBelow(m_root, path, kFolderFlags);
        if (opened != -ENOSYS) {
            const FileDescriptor found(opened);
            return found && isSameFile(found.get(), folder());
        }
    }
    const FileDescriptor found = openLevelByLevel(m_root, path);
    return found && isSameFile(found.get(), folder());
}

void FolderWalk::rollBack() {
    // The made levels are the deepest ones: a level made new holds nothing the walk did not
    // make. From the deepest, each folder's own parent is where it is now.
    FileDescriptor inside(fcntl(folder(), F_DUPFD_CLOEXEC, 3));
    for (std::size_t depth = m_levels.size(); depth-- > 0 && inside && m_levels[depth].made;) {
        const Level& level = m_levels[depth];
        FileDescriptor parent(openat(inside.get(), "..", kFolderFlags));
        struct stat status {};
        if (!parent ||
            fstatat(parent.get(), level.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            status.st_dev != level.device || status.st_ino != level.inode) {
            return;
        }
        inside.reset();
        // AT_REMOVEDIR removes a folder only, and only an empty one: a level that holds
        // anything stays, and so do the levels above it.
        if (unlinkat(parent.get(), level.name.c_str(), AT_REMOVEDIR) != 0) {
            return;
        }
        inside = std::move(parent);
    }
}

FileDescriptor openLevelByLevel(int root, std::string_view path) {
    FileDescriptor current(fcntl(root, F_DUPFD_CLOEXEC, 3));
    const bool found = current && eachName(path, [&](std::string_view name) {
                           current = FileDescriptor(
                               openat(current.get(), std::string(name).c_str(), kFolderFlags));
                           return static_cast<bool>(current);
                       });
    return found ? std::move(current) : FileDescriptor();
}

bool isSameFile(int first, int second) {
    struct stat a {};
    struct stat b {};
    return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace lindquay

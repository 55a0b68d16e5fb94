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
    const std::string level(name);
    bool made = false;
    if (make) {
        made = mkdirat(folder(), level.c_str(), 0777) == 0;
        if (!made && errno != EEXIST) {
            return EntryOutcome::kFailed;
        }
    }
    FileDescriptor opened(openat(folder(), level.c_str(), kFolderFlags));
    if (!opened) {
        const int error = errno;
        // A level made but not entered (no descriptor left, say) goes again at once.
        if (made) {
            unlinkat(folder(), level.c_str(), AT_REMOVEDIR);
        }
        // A link, or a file, where the level belongs: O_NOFOLLOW with O_DIRECTORY refuses both.
        return error == ENOTDIR || error == ELOOP ? EntryOutcome::kBlocked : EntryOutcome::kFailed;
    }
    // A level is kept open only while it may be needed: as the walk's current folder, or as
    // the folder that a level the walk made would be removed from. A long walk through levels
    // that were there keeps one descriptor, not one a level.
    if (!made && !m_levels.empty()) {
        m_levels.back().reset();
    }
    m_levels.push_back(std::move(opened));
    m_names.push_back(level);
    m_made.push_back(made);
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
    for (const bool made : m_made) {
        if (made) {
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
    for (std::size_t level = m_levels.size(); level-- > 0;) {
        if (m_made[level]) {
            const int parent = level == 0 ? m_root : m_levels[level - 1].get();
            // AT_REMOVEDIR removes a folder only, and only an empty one.
            unlinkat(parent, m_names[level].c_str(), AT_REMOVEDIR);
        }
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

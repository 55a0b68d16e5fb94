#include "platform/linux/EntriesBelowRoot.h"

#include "platform/FolderRollBack.h"
#include "platform/WalkPause.h"
#include "platform/linux/ConfinedOpen.h"
#include "platform/linux/EntryTimes.h"
#include "platform/linux/FolderWalk.h"
#include "platform/linux/HostEntryPath.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

namespace lindquay {
namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW;

// Whether the kernel can resolve the whole path below the root in one call.
bool fitsOneCall(const std::string& path) {
    return path.size() < PATH_MAX && confinedOpensWork();
}

EntryOutcome outcomeOfError(int error) {
    switch (error) {
    case ENOTDIR: // a file where a folder belongs
    case ELOOP:   // a link on the way or at the place
    case EXDEV:   // a way that would leave the root
    case EISDIR:
        return EntryOutcome::kBlocked;
    default:
        return EntryOutcome::kFailed;
    }
}

// Closes the descriptor, or gives it back to be closed later.
void giveBack(FileDescriptor descriptor, DescriptorReturn* to) {
    if (to != nullptr && descriptor) {
        to->giveBack(descriptor.release());
    }
}

// Whether a folder (never a link to one) is at the place; minus the error otherwise.
int lookForFolder(int root, const std::string& path, DescriptorReturn* to = nullptr) {
    const int found = openBelow(root, path, kFolderFlags);
    if (found < 0) {
        return found;
    }
    giveBack(FileDescriptor(found), to);
    return 0;
}

// Whether the folder found at the path below the root is the one just made as `name` inside
// `inside`: not so when `inside` has left its place meanwhile, whatever stands there now.
bool isMadeFolderAt(int root, const std::string& path, int inside, const std::string& name,
                    DescriptorReturn* to) {
    const int found = openBelow(root, path, kFolderFlags);
    if (found < 0) {
        return false;
    }
    FileDescriptor there(found);
    struct stat made {};
    struct stat atPlace {};
    const bool same = fstatat(inside, name.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0 &&
                      fstat(there.get(), &atPlace) == 0 && made.st_dev == atPlace.st_dev &&
                      made.st_ino == atPlace.st_ino;
    giveBack(std::move(there), to);
    return same;
}

// The usual way: the folder's parent is there, opened below the root in one call, and the
// last level is made inside it. The folder is then looked for from the root: not found, the
// parent left the root after it was opened, and the folder made there goes again. Answers
// nothing when a level on the way is missing or the kernel can't confine the path.
std::optional<EntryOutcome> makeLastLevel(int root, const std::string& path, DescriptorReturn* to) {
    const std::string_view parent = folderOf(path);
    const std::string name(lastNameOf(path));
    FileDescriptor opened;
    if (!parent.empty()) {
        const int parentFolder = openBelow(root, std::string(parent), kFolderFlags);
        if (parentFolder == -ENOENT || parentFolder == -ENOSYS) {
            return std::nullopt;
        }
        if (parentFolder < 0) {
            return outcomeOfError(-parentFolder);
        }
        opened = FileDescriptor(parentFolder);
        pauseInWalk();
    }
    const int inside = parent.empty() ? root : opened.get();
    EntryOutcome outcome = EntryOutcome::kMade;
    if (mkdirat(inside, name.c_str(), 0777) != 0) {
        outcome = errno != EEXIST                      ? outcomeOfError(errno)
                  : lookForFolder(root, path, to) == 0 ? EntryOutcome::kExisted
                                                       : EntryOutcome::kBlocked;
    } else if (!parent.empty() && !isMadeFolderAt(root, path, inside, name, to)) {
        unlinkat(inside, name.c_str(), AT_REMOVEDIR);
        outcome = EntryOutcome::kLeftRoot;
    }
    giveBack(std::move(opened), to);
    return outcome;
}

// Holds the roll-back lock alone (see FolderRollBack.h): no other call finds a level this walk
// made until the walk has kept or removed it.
EntryOutcome makeFoldersByWalk(int root, const std::string& path) {
    const std::unique_lock alone(folderRollBackLock());
    FolderWalk walk(root);
    EntryOutcome outcome = walk.enterAll(path, true);
    if (isThere(outcome) && walk.madeAny() && !walk.stillAt(path)) {
        outcome = EntryOutcome::kLeftRoot;
    }
    if (!isThere(outcome)) {
        walk.rollBack();
    }
    return outcome;
}

// A file made inside the last level of a walk: the walk's folder is then looked up from the
// root again, and when it has left the root, the file (while it is still the empty file just
// made) and the folders the walk made go again.
EntryOutcome makeFileByWalk(int root, const std::string& path, EntryTime modified) {
    const std::unique_lock alone(folderRollBackLock());
    FolderWalk walk(root);
    const std::string folder(folderOf(path));
    const std::string name(lastNameOf(path));
    const EntryOutcome folders = walk.enterAll(folder, true);
    if (!isThere(folders)) {
        walk.rollBack();
        return folders;
    }
    const FileDescriptor made(openat(walk.folder(), name.c_str(), kNewFileFlags | O_CLOEXEC, 0666));
    if (!made) {
        const int error = errno;
        walk.rollBack();
        if (error != EEXIST) {
            return outcomeOfError(error);
        }
        return regularFileAt(walk.folder(), name) ? EntryOutcome::kExisted : EntryOutcome::kBlocked;
    }
    if (walk.stillAt(folder)) {
        setModifiedTime(made.get(), modified);
        return EntryOutcome::kMade;
    }
    struct stat status {};
    struct stat atName {};
    if (fstat(made.get(), &status) == 0 && status.st_size == 0 &&
        fstatat(walk.folder(), name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
        atName.st_dev == status.st_dev && atName.st_ino == status.st_ino) {
        unlinkat(walk.folder(), name.c_str(), 0);
    }
    walk.rollBack();
    return EntryOutcome::kLeftRoot;
}

// One confined create, without making folders.
int createOnce(int root, const std::string& path, EntryTime modified) {
    const int made = openBelow(root, path, kNewFileFlags, 0666);
    if (made < 0) {
        return -made;
    }
    setModifiedTime(made, modified);
    close(made);
    return 0;
}

} // namespace

EntryOutcome makeFoldersBelow(int root, const std::string& path, bool probablyThere,
                              DescriptorReturn* giveBack) {
    if (path.empty()) {
        return EntryOutcome::kExisted;
    }
    if (fitsOneCall(path)) {
        // Makes at most the last level, which only this call removes again, and only where
        // no other call looks for it: in a folder that has left the root.
        const std::shared_lock working(folderRollBackLock());
        if (probablyThere) {
            const int found = lookForFolder(root, path, giveBack);
            if (found == 0) {
                return EntryOutcome::kExisted;
            }
            if (found != -ENOENT && found != -ENOSYS) {
                return outcomeOfError(-found);
            }
        }
        if (const std::optional<EntryOutcome> outcome = makeLastLevel(root, path, giveBack)) {
            return *outcome;
        }
    }
    return makeFoldersByWalk(root, path);
}

EntryOutcome makeFileBelow(int root, const std::string& path, EntryTime modified) {
    if (!fitsOneCall(path)) {
        return makeFileByWalk(root, path, modified);
    }
    const int error = createOnce(root, path, modified);
    return error == 0 ? EntryOutcome::kMade : afterFailedCreate(root, path, error, modified);
}

bool regularFileAt(int folder, const std::string& path) {
    struct stat status {};
    return fstatat(folder, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode);
}

EntryOutcome afterFailedCreate(int root, const std::string& path, int error, EntryTime modified) {
    if (error == EEXIST) {
        // The create that failed resolved the path below the root without links; only what
        // stands at the place is looked at, and nothing is opened.
        struct stat status {};
        if (fstatat(root, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return EntryOutcome::kFailed;
        }
        return S_ISREG(status.st_mode) ? EntryOutcome::kExisted : EntryOutcome::kBlocked;
    }
    if (error == ENOSYS || (error == ENAMETOOLONG && path.size() >= PATH_MAX)) {
        return makeFileByWalk(root, path, modified);
    }
    if (error != ENOENT) {
        return outcomeOfError(error);
    }
    const EntryOutcome folders = makeFoldersBelow(root, std::string(folderOf(path)), false);
    if (!isThere(folders)) {
        return folders;
    }
    const int again = createOnce(root, path, modified);
    if (again == 0) {
        return EntryOutcome::kMade;
    }
    return again == EEXIST || again == ENOSYS ? afterFailedCreate(root, path, again, modified)
                                              : outcomeOfError(again);
}

} // namespace lindquay

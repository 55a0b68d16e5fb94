#include "platform/FolderHandles.h"

#include "platform/PathsBelowRoot.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lindquay {
namespace {

constexpr std::uint32_t kMoves = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
constexpr std::uint32_t kMovedOrLost = IN_MOVE_SELF | IN_DELETE_SELF | IN_UNMOUNT | IN_Q_OVERFLOW;
// Deeper chains of folders are not held; their entries take the whole path.
constexpr int kDeepestWatched = 256;

bool sameFolder(const struct stat& status, dev_t device, ino_t inode) {
    return status.st_dev == device && status.st_ino == inode;
}

} // namespace

FolderHandles::FolderHandles(std::string root, std::size_t capacity)
    : m_root(std::move(root)), m_capacity(capacity),
      m_watches(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    const FolderHandle rootFolder = openFolderBelow(m_root, m_root);
    struct stat status {};
    if (!rootFolder || fstat(rootFolder.get(), &status) != 0) {
        m_watches.reset();
        return;
    }
    m_rootDevice = status.st_dev;
    m_rootInode = status.st_ino;
}

FolderHandles::~FolderHandles() {
    dropAll();
}

const FolderHandle* FolderHandles::find(std::string_view path) {
    if (somethingMoved()) {
        dropAll();
        return nullptr;
    }
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end()) {
        return nullptr;
    }
    m_held.splice(m_held.begin(), m_held, found->second);
    return &found->second->handle;
}

void FolderHandles::hold(std::string path, const FolderHandle* parent,
                         const std::string& hostName) {
    if (!m_watches || m_byPath.count(path) != 0) {
        return;
    }
    FolderHandle handle(parent != nullptr
                            ? FolderHandle(openat(parent->get(), hostName.c_str(),
                                                  O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
                            : openFolderBelow(m_root, path));
    if (!handle) {
        return;
    }
    // A held parent is watched up to the root already: its watches serve this folder too.
    std::vector<int> watches;
    const Held* holder = parent != nullptr ? heldWith(parent) : nullptr;
    if (holder != nullptr) {
        for (const int used : holder->watches) {
            ++m_watchUsers[used];
        }
        watches = holder->watches;
    }
    const bool watched =
        holder != nullptr ? watch(handle.get(), watches) : watchUpToTheRoot(handle.get(), watches);
    // A move between the open and the watch would go unseen: the folder is held only when it
    // is still where its path leads now that it is watched.
    if (!watched || !stillAtItsPath(handle, path, parent, hostName)) {
        unwatch(watches);
        return;
    }
    if (m_held.size() >= m_capacity) {
        drop(std::prev(m_held.end()));
    }
    m_held.push_front({std::move(path), std::move(handle), std::move(watches)});
    // The key views the path kept in the list, which never moves.
    m_byPath.emplace(m_held.front().path, m_held.begin());
}

// Whether the path leads to the open folder: by its name inside the open parent, or by its
// whole path below the root.
bool FolderHandles::stillAtItsPath(const FolderHandle& folder, const std::string& path,
                                   const FolderHandle* parent, const std::string& hostName) const {
    struct stat opened {};
    struct stat named {};
    if (fstat(folder.get(), &opened) != 0) {
        return false;
    }
    if (parent != nullptr) {
        return fstatat(parent->get(), hostName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
               sameFolder(named, opened.st_dev, opened.st_ino);
    }
    const FolderHandle again = openFolderBelow(m_root, path);
    return again && fstat(again.get(), &named) == 0 &&
           sameFolder(named, opened.st_dev, opened.st_ino);
}

// Reads what the watches saw without waiting; any move or rename counts, and so do events lost
// to a full queue. A watch this object removed itself reports only that it is gone.
bool FolderHandles::somethingMoved() {
    if (m_held.empty()) {
        return false;
    }
    alignas(inotify_event) std::array<char, 4096> events;
    bool moved = false;
    for (;;) {
        const ssize_t got = read(m_watches.get(), events.data(), events.size());
        if (got <= 0) {
            return moved;
        }
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            inotify_event event{};
            std::memcpy(&event, events.data() + at, sizeof event);
            moved = moved || (event.mask & kMovedOrLost) != 0;
            at += sizeof event + event.len;
        }
    }
}

// Adds the folder's watch to `watches`, counted as one more use.
bool FolderHandles::watch(int folder, std::vector<int>& watches) {
    const std::string self = "/proc/self/fd/" + std::to_string(folder);
    const int added = inotify_add_watch(m_watches.get(), self.c_str(), kMoves);
    if (added < 0) {
        return false;
    }
    ++m_watchUsers[added];
    watches.push_back(added);
    return true;
}

// Gives up one use of each watch; a watch that no held folder uses any more goes.
void FolderHandles::unwatch(const std::vector<int>& watches) {
    for (const int used : watches) {
        const auto users = m_watchUsers.find(used);
        if (users != m_watchUsers.end() && --users->second == 0) {
            m_watchUsers.erase(users);
            inotify_rm_watch(m_watches.get(), used);
        }
    }
}

// The held folder whose handle this is. A parent is looked up just before a folder is made in
// it, which puts it first.
const FolderHandles::Held* FolderHandles::heldWith(const FolderHandle* handle) const {
    for (const Held& held : m_held) {
        if (&held.handle == handle) {
            return &held;
        }
    }
    return nullptr;
}

// Watches the folder and each one above it, up to the root; false when the root is not met.
bool FolderHandles::watchUpToTheRoot(int folder, std::vector<int>& watches) {
    FileDescriptor current(fcntl(folder, F_DUPFD_CLOEXEC, 3));
    for (int depth = 0; current && depth < kDeepestWatched; ++depth) {
        struct stat status {};
        if (fstat(current.get(), &status) != 0) {
            return false;
        }
        if (sameFolder(status, m_rootDevice, m_rootInode)) {
            return true;
        }
        if (!watch(current.get(), watches)) {
            return false;
        }
        current = FileDescriptor(openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return false;
}

void FolderHandles::drop(Position held) {
    unwatch(held->watches);
    m_byPath.erase(held->path);
    m_held.erase(held);
}

void FolderHandles::dropAll() {
    for (const auto& [watch, users] : m_watchUsers) {
        inotify_rm_watch(m_watches.get(), watch);
    }
    m_watchUsers.clear();
    m_byPath.clear();
    m_held.clear();
}

} // namespace lindquay

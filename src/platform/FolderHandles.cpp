#include "platform/FolderHandles.h"

#include "platform/PathsBelowRoot.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lindquay {
namespace {

constexpr std::uint32_t kMoves = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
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
    // A held parent is watched up to the root already.
    if (!handle || !(parent != nullptr ? watch(handle.get()) : watchUpToTheRoot(handle.get()))) {
        return;
    }
    if (m_held.size() >= m_capacity) {
        drop(std::prev(m_held.end()));
    }
    m_held.push_front({std::move(path), std::move(handle)});
    // The key views the path kept in the list, which never moves.
    m_byPath.emplace(m_held.front().path, m_held.begin());
}

// Reads what the watches saw without waiting; any move, rename or removal counts.
bool FolderHandles::somethingMoved() {
    if (m_held.empty()) {
        return false;
    }
    alignas(inotify_event) std::array<char, 4096> events;
    bool moved = false;
    while (read(m_watches.get(), events.data(), events.size()) > 0) {
        moved = true;
    }
    return moved;
}

bool FolderHandles::watch(int folder) {
    const std::string self = "/proc/self/fd/" + std::to_string(folder);
    return inotify_add_watch(m_watches.get(), self.c_str(), kMoves) >= 0;
}

// Watches the folder and each one above it, up to the root; false when the root is not met.
bool FolderHandles::watchUpToTheRoot(int folder) {
    FileDescriptor current(fcntl(folder, F_DUPFD_CLOEXEC, 3));
    for (int depth = 0; current && depth < kDeepestWatched; ++depth) {
        struct stat status {};
        if (fstat(current.get(), &status) != 0) {
            return false;
        }
        if (sameFolder(status, m_rootDevice, m_rootInode)) {
            return true;
        }
        if (!watch(current.get())) {
            return false;
        }
        current = FileDescriptor(openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return false;
}

void FolderHandles::drop(Position held) {
    m_byPath.erase(held->path);
    m_held.erase(held);
}

void FolderHandles::dropAll() {
    m_byPath.clear();
    m_held.clear();
}

} // namespace lindquay

#include "platform/FolderHandles.h"

#include "platform/FileDescriptor.h"
#include "platform/PathsBelowRoot.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace lindquay {

FolderHandles::~FolderHandles() {
    for (const Held& held : m_held) {
        close(held.handle);
    }
}

int FolderHandles::find(std::string_view path) {
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end()) {
        return -1;
    }
    const Position held = found->second;
    // Rows mostly follow the folder that holds them: the check runs when the worker comes back
    // to a folder, not for every entry made in the one it is working in.
    if (held != m_held.begin() && !standsAtItsPath(*held)) {
        drop(held);
        return -1;
    }
    m_held.splice(m_held.begin(), m_held, held);
    return held->handle;
}

void FolderHandles::hold(std::string path, int parent, const std::string& hostName) {
    if (m_byPath.count(path) != 0) {
        return;
    }
    FileDescriptor handle(parent >= 0 ? openat(parent, hostName.c_str(),
                                               O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                      : openFolderBelow(m_root, path));
    struct stat status {};
    if (!handle || fstat(handle.get(), &status) != 0) {
        return;
    }
    if (m_held.size() >= m_capacity) {
        drop(std::prev(m_held.end()));
    }
    m_held.push_front({std::move(path), handle.release(), status.st_dev, status.st_ino});
    // The key views the path kept in the list, which never moves.
    m_byPath.emplace(m_held.front().path, m_held.begin());
}

bool FolderHandles::standsAtItsPath(const Held& held) const {
    const FileDescriptor now(openFolderBelow(m_root, held.path));
    struct stat status {};
    return now && fstat(now.get(), &status) == 0 && status.st_dev == held.device &&
           status.st_ino == held.inode;
}

void FolderHandles::drop(Position held) {
    close(held->handle);
    m_byPath.erase(held->path);
    m_held.erase(held);
}

} // namespace lindquay

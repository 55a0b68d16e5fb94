#include "platform/FolderHandles.h"

#include "platform/HostPath.h"

#include <fcntl.h>
#include <unistd.h>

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
    m_held.splice(m_held.begin(), m_held, found->second);
    return found->second->handle;
}

void FolderHandles::hold(std::string path, int parent, const std::string& hostName) {
    if (m_byPath.count(path) != 0) {
        return;
    }
    int handle = -1;
    if (parent >= 0) {
        handle = openat(parent, hostName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    } else if (const std::optional<std::string> host = toHostPath(path); host && !host->empty()) {
        handle = open(host->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (handle < 0) {
        return;
    }
    if (m_held.size() >= m_capacity) {
        close(m_held.back().handle);
        m_byPath.erase(m_held.back().path);
        m_held.pop_back();
    }
    m_held.push_front({std::move(path), handle});
    // The key views the path kept in the list, which never moves.
    m_byPath.emplace(m_held.front().path, m_held.begin());
}

} // namespace lindquay

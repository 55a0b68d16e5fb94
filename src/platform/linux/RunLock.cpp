/*
 * Takes an exclusive, non-blocking flock on a lock file, creating it with mode 0644 if needed and
 * never through a final link. The state tells whether this process got the lock, another holder
 * has it, or locking failed.
 */
#include "platform/RunLock.h"

#include "platform/linux/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace lindquay {

struct RunLock::Host {
    FileDescriptor file;
};

RunLock::RunLock(const std::string& hostPath) : m_host(std::make_unique<Host>()) {
    m_host->file = FileDescriptor(
        open(hostPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    if (!m_host->file) {
        return;
    }
    // With LOCK_NB a lock already held elsewhere answers EWOULDBLOCK at once instead of waiting;
    // any other error counts as a failure.
    m_state = flock(m_host->file.get(), LOCK_EX | LOCK_NB) == 0 ? State::kHeld
              : errno == EWOULDBLOCK                            ? State::kHeldByAnother
                                                                : State::kFailed;
}

RunLock::~RunLock() = default;

} // namespace lindquay

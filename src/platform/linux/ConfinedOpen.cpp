#include "platform/linux/ConfinedOpen.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lindquay {
namespace {

static_assert(kNewFileFlags == (O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));

std::atomic<bool> g_refused{false};

long confinedOpen(int root, const char* path, std::uint64_t flags, std::uint64_t mode,
                  std::uint64_t resolve) {
    open_how how{};
    how.flags = flags | O_CLOEXEC;
    how.mode = mode;
    how.resolve = resolve;
    return syscall(SYS_openat2, root, path, &how, sizeof how);
}

// EPERM or EACCES may be the file system's answer (an immutable folder, no access) or a sandbox
// refusing the call: an open of the root folder, which nothing else can refuse, tells which.
bool kernelRefusesConfinedOpens() {
    const long probe = confinedOpen(AT_FDCWD, "/", O_PATH | O_DIRECTORY, 0, 0);
    if (probe >= 0) {
        close(static_cast<int>(probe));
        return false;
    }
    return true;
}

} // namespace

int openBelow(int root, const std::string& path, std::uint64_t flags, std::uint64_t mode) {
    if (g_refused.load(std::memory_order_relaxed)) {
        return -ENOSYS;
    }
    const long opened = confinedOpen(root, path.empty() ? "." : path.c_str(), flags, mode,
                                     RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS);
    if (opened >= 0) {
        return static_cast<int>(opened);
    }
    const int error = errno;
    // Kernels before 5.6 lack the call, and some sandboxes refuse it.
    if (error == ENOSYS || ((error == EPERM || error == EACCES) && kernelRefusesConfinedOpens())) {
        g_refused.store(true, std::memory_order_relaxed);
        return -ENOSYS;
    }
    return -error;
}

bool confinedOpensWork() {
    return !g_refused.load(std::memory_order_relaxed);
}

} // namespace lindquay

/*
 * Opens a host file for buffered reading only when it is a regular file, never through a final
 * link and never blocking on a FIFO.
 */
#include "platform/HostFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lindquay {

std::FILE* openHostFileForReading(const std::string& hostPath) {
    const int descriptor = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (descriptor < 0) {
        // A final link is reported with EINVAL, the same error as any other entry that is not a
        // regular file.
        if (errno == ELOOP) {
            errno = EINVAL;
        }
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        errno = EINVAL;
        return nullptr;
    }
    // Blocking reads come back once the file is known to be regular.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        close(descriptor);
    }
    return file;
}

} // namespace lindquay

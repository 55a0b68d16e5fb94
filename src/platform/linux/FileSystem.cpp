#include "platform/FileSystem.h"

#include "platform/HostPath.h"
#include "platform/linux/FileDescriptor.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lindquay {
namespace {

bool writeAll(int out, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(out, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool copyContents(int in, int out) {
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        if (!writeAll(out, buffer.data(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

} // namespace

bool createFolder(std::string_view path) {
    const std::optional<std::string> host = toHostPath(path);
    return host && !host->empty() && mkdir(host->c_str(), 0777) == 0;
}

bool isReadableFile(std::string_view path) {
    const std::optional<std::string> host = toHostPath(path);
    if (!host || host->empty()) {
        return false;
    }
    // Opened without waiting: a FIFO or a device of that name is no file, and reading it
    // could block the window for good.
    const FileDescriptor file(open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    return file && fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
}

bool copyFile(std::string_view source, std::string_view target) {
    const std::optional<std::string> from = toHostPath(source);
    const std::optional<std::string> to = toHostPath(target);
    if (!from || !to || from->empty() || to->empty()) {
        return false;
    }
    const FileDescriptor in(open(from->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat inStatus {};
    if (!in || fstat(in.get(), &inStatus) != 0 || !S_ISREG(inStatus.st_mode)) {
        return false;
    }
    // The target is never a link (the file it points to could be anywhere), and it is cut only
    // once it is known to be a regular file other than the source.
    const FileDescriptor out(open(
        to->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0666));
    struct stat outStatus {};
    if (!out || fstat(out.get(), &outStatus) != 0 || !S_ISREG(outStatus.st_mode) ||
        (outStatus.st_dev == inStatus.st_dev && outStatus.st_ino == inStatus.st_ino)) {
        return false;
    }
    return ftruncate(out.get(), 0) == 0 && copyContents(in.get(), out.get());
}

} // namespace lindquay

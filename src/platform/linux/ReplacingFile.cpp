/*
 * Writes a replacement under a hidden, unpredictable name beside the target path, then renames it
 * over the target. createTemporary makes that file exclusively and wraps it in a stream.
 * syncToDisk, moveOverPath and removeTemporary act on the file it recorded, so they need a
 * createTemporary that got past the open.
 */
#include "platform/ReplacingFile.h"

#include "platform/HiddenName.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace lindquay {
namespace {

std::uint64_t unpredictableNumber(int attempt) {
    std::uint64_t number = 0;
    if (getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) {
        return number;
    }
    // Used only when getrandom gives no full number without blocking; the attempt is mixed in so
    // each retry still yields another name.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(getpid()) << 32) ^
           static_cast<std::uint64_t>(attempt);
}

} // namespace

struct ReplacingFile::Temporary {
    std::string path; // the host path
};

void ReplacingFile::TemporaryDeleter::operator()(Temporary* temporary) const {
    delete temporary;
}

ReplacingFile::Creation ReplacingFile::createTemporary(int attempt) {
    std::string candidate = hiddenNameBeside(m_path, unpredictableNumber(attempt));
    // Exclusive and without following links: only a file made here and now is written.
    // Permissions as for any new file (0666 less the umask).
    const int descriptor =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return errno == EEXIST ? Creation::kNameTaken : Creation::kFailed;
    }
    // Recorded before the stream exists, so removeTemporary can still unlink the file when fdopen
    // fails.
    m_temporary.reset(new Temporary{std::move(candidate)});
    m_stream = fdopen(descriptor, "w");
    if (m_stream == nullptr) {
        // close may change errno, so the fdopen error is kept and put back for the caller.
        const int error = errno;
        close(descriptor);
        errno = error;
        return Creation::kFailed;
    }
    return Creation::kMade;
}

int ReplacingFile::syncToDisk() {
    return fsync(fileno(m_stream)) == 0 ? 0 : errno;
}

int ReplacingFile::closeError() {
    return errno;
}

int ReplacingFile::moveOverPath() {
    return std::rename(m_temporary->path.c_str(), m_path.c_str()) == 0 ? 0 : errno;
}

void ReplacingFile::removeTemporary() {
    unlink(m_temporary->path.c_str());
}

} // namespace lindquay

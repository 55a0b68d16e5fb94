#include "platform/ReplacingFile.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace lindquay {
namespace {

// Names tried before giving up: each is taken only when another file holds it already.
constexpr int kNameAttempts = 100;

std::uint64_t unpredictableNumber(int attempt) {
    std::uint64_t number = 0;
    if (getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) {
        return number;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(getpid()) << 32) ^
           static_cast<std::uint64_t>(attempt);
}

// A hidden name beside the path: "<folder>/.<name>.<12 hex digits>".
std::string temporaryPathBeside(const std::string& path, int attempt) {
    const std::size_t separator = path.rfind('/');
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint64_t number = unpredictableNumber(attempt);
    std::string suffix(12, '0');
    for (char& digit : suffix) {
        digit = kDigits[number & 0xF];
        number >>= 4;
    }
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." + suffix;
}

} // namespace

ReplacingFile::ReplacingFile(std::string path) : m_path(std::move(path)) {}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open() {
    discard();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = temporaryPathBeside(m_path, attempt);
        // Exclusive and without following links: only a file made here and now is written.
        // Permissions as for any new file (0666 less the umask).
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        m_temporaryPath = std::move(candidate);
        m_stream = fdopen(descriptor, "w");
        if (m_stream == nullptr) {
            const int error = errno;
            close(descriptor);
            discard();
            errno = error;
            return false;
        }
        return true;
    }
    return false;
}

bool ReplacingFile::commit() {
    if (m_stream == nullptr) {
        errno = EBADF;
        return false;
    }
    // A write that failed earlier leaves only the stream's error flag, not its cause.
    int error = 0;
    if (std::fflush(m_stream) != 0) {
        error = errno;
    } else if (std::ferror(m_stream)) {
        error = EIO;
    } else if (fsync(fileno(m_stream)) != 0) {
        error = errno;
    }
    const bool closed = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    if (!closed && error == 0) {
        error = errno;
    }
    if (error == 0 && std::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        discard();
        errno = error;
        return false;
    }
    m_temporaryPath.clear();
    return true;
}

void ReplacingFile::discard() {
    if (m_stream != nullptr) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
    if (!m_temporaryPath.empty()) {
        unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
    }
}

} // namespace lindquay

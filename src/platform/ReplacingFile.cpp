#include "platform/ReplacingFile.h"

#include <cerrno>

namespace lindquay {
namespace {

// Names tried before giving up: each is taken only when another file holds it already.
constexpr int kNameAttempts = 100;

} // namespace

ReplacingFile::ReplacingFile(std::string path) : m_path(std::move(path)) {}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open() {
    discard();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        switch (createTemporary(attempt)) {
        case Creation::kMade:
            return true;
        case Creation::kNameTaken:
            continue;
        case Creation::kFailed: {
            const int error = errno;
            discard();
            errno = error;
            return false;
        }
        }
    }
    errno = EEXIST;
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
    } else {
        error = syncToDisk();
    }
    const bool closed = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    if (!closed && error == 0) {
        error = closeError();
    }
    if (error == 0) {
        error = moveOverPath();
    }
    if (error != 0) {
        discard();
        errno = error;
        return false;
    }
    m_temporary.reset();
    return true;
}

void ReplacingFile::discard() {
    if (m_stream != nullptr) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
    if (m_temporary) {
        removeTemporary();
        m_temporary.reset();
    }
}

} // namespace lindquay

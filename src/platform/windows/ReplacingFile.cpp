#include "platform/ReplacingFile.h"

#include "platform/windows/WidePath.h"

#include <windows.h>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <random>

namespace lindquay {
namespace {

// Names tried before giving up: each is taken only when another file holds it already.
constexpr int kNameAttempts = 100;

int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// The wide path of a hidden name beside the path: "<folder>\.<name>.<12 hex digits>".
std::wstring temporaryPathBeside(const std::wstring& path) {
    const std::size_t separator = path.rfind(L'\\');
    const std::size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    thread_local std::random_device source;
    std::uint64_t number = (static_cast<std::uint64_t>(source()) << 32) ^ source();
    std::wstring suffix(12, L'0');
    for (wchar_t& digit : suffix) {
        digit = kDigits[number & 0xF];
        number >>= 4;
    }
    return path.substr(0, nameStart) + L"." + path.substr(nameStart) + L"." + suffix;
}

} // namespace

ReplacingFile::ReplacingFile(std::string path) : m_path(std::move(path)) {}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open() {
    discard();
    const std::optional<std::wstring> target = fullWideHostPath(m_path);
    if (!target) {
        errno = ENOENT;
        return false;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::wstring candidate = temporaryPathBeside(*target);
        // Exclusive: only a file made here and now is written.
        const HANDLE file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;
            }
            errno = errnoOf(error);
            return false;
        }
        m_temporaryPath = std::move(candidate);
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY);
        m_stream = descriptor >= 0 ? _fdopen(descriptor, "wb") : nullptr;
        if (m_stream == nullptr) {
            if (descriptor >= 0) {
                _close(descriptor);
            } else {
                CloseHandle(file);
            }
            discard();
            errno = EIO;
            return false;
        }
        return true;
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
    } else if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_stream))))) {
        error = errnoOf(GetLastError());
    }
    const bool closed = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    if (!closed && error == 0) {
        error = EIO;
    }
    // The new file takes the name: whatever stood there (a link too) is replaced, not written.
    const std::optional<std::wstring> target = fullWideHostPath(m_path);
    if (error == 0 &&
        (!target || !MoveFileExW(m_temporaryPath.c_str(), target->c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))) {
        error = target ? errnoOf(GetLastError()) : ENOENT;
    }
    if (error != 0) {
        discard();
        errno = error;
        return false;
    }
    SetFileAttributesW(target->c_str(), FILE_ATTRIBUTE_NORMAL);
    m_temporaryPath.clear();
    return true;
}

void ReplacingFile::discard() {
    if (m_stream != nullptr) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
    if (!m_temporaryPath.empty()) {
        DeleteFileW(m_temporaryPath.c_str());
        m_temporaryPath.clear();
    }
}

} // namespace lindquay

/*
 * Windows side of ReplacingFile: createTemporary makes a hidden file under an unpredictable name
 * beside the target and wraps it in a C stream, syncToDisk flushes it, and moveOverPath renames it
 * over the target, while removeTemporary deletes it instead. The later calls use the temporary's
 * path and stream, so each needs a createTemporary that answered kMade. Windows errors become
 * errno values through errnoOf.
 */
#include "platform/ReplacingFile.h"

#include "platform/HiddenName.h"
#include "platform/windows/WidePath.h"

#include <windows.h>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <random>

namespace lindquay {
namespace {

// Unlisted codes fall to EIO; for example ERROR_SHARING_VIOLATION gives EACCES and
// ERROR_HANDLE_DISK_FULL gives ENOSPC.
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

// The first draw fills the high 32 bits and the second is XORed into the low ones; each thread has
// its own source.
std::uint64_t unpredictableNumber() {
    thread_local std::random_device source;
    return (static_cast<std::uint64_t>(source()) << 32) ^ source();
}

} // namespace

struct ReplacingFile::Temporary {
    std::wstring path; // the full wide path
};

void ReplacingFile::TemporaryDeleter::operator()(Temporary* temporary) const {
    delete temporary;
}

ReplacingFile::Creation ReplacingFile::createTemporary(int) {
    const std::optional<std::wstring> target = fullWideHostPath(m_path);
    if (!target) {
        errno = ENOENT;
        return Creation::kFailed;
    }
    std::wstring candidate = hiddenNameBeside(*target, unpredictableNumber());
    // Exclusive: only a file made here and now is written.
    const HANDLE file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Only an existing name answers kNameTaken, kept apart from other failures, which set
        // errno.
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return Creation::kNameTaken;
        }
        errno = errnoOf(error);
        return Creation::kFailed;
    }
    // The path is recorded before the stream is made, so it stays known even when wrapping the
    // handle fails.
    m_temporary.reset(new Temporary{std::move(candidate)});
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY);
    m_stream = descriptor >= 0 ? _fdopen(descriptor, "wb") : nullptr;
    if (m_stream == nullptr) {
        // Once _open_osfhandle succeeds the descriptor owns the handle, so closing it closes the
        // handle; otherwise the handle is closed directly.
        if (descriptor >= 0) {
            _close(descriptor);
        } else {
            CloseHandle(file);
        }
        errno = EIO;
        return Creation::kFailed;
    }
    return Creation::kMade;
}

int ReplacingFile::syncToDisk() {
    // The Win32 handle is recovered from the stream's descriptor for FlushFileBuffers.
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_stream)));
    return FlushFileBuffers(file) ? 0 : errnoOf(GetLastError());
}

int ReplacingFile::closeError() {
    return EIO;
}

int ReplacingFile::moveOverPath() {
    // The new file takes the name: whatever stood there (a link too) is replaced, not written.
    const std::optional<std::wstring> target = fullWideHostPath(m_path);
    if (!target) {
        return ENOENT;
    }
    if (!MoveFileExW(m_temporary->path.c_str(), target->c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return errnoOf(GetLastError());
    }
    // The renamed file still carries the hidden attribute it was created with; this clears it, and
    // its result is not checked.
    SetFileAttributesW(target->c_str(), FILE_ATTRIBUTE_NORMAL);
    return 0;
}

void ReplacingFile::removeTemporary() {
    DeleteFileW(m_temporary->path.c_str());
}

} // namespace lindquay

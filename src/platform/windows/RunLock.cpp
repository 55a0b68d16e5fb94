/*
 * Holds the run lock by opening the lock file with no sharing, creating it when missing. Success
 * sets kHeld; a sharing violation means another run holds it (kHeldByAnother). Any other failure
 * leaves the state as it started. The handle lives in Host for the RunLock's lifetime.
 */
#include "platform/RunLock.h"

#include "platform/windows/OwnedHandle.h"
#include "text/Utf16.h"

#include <windows.h>

namespace lindquay {

struct RunLock::Host {
    OwnedHandle file;
};

RunLock::RunLock(const std::string& hostPath) : m_host(std::make_unique<Host>()) {
    const std::optional<std::wstring> wide = utf8ToUtf16(hostPath);
    // A path that does not convert from UTF-8 leaves the state untouched.
    if (!wide) {
        return;
    }
    // Shared with nobody: a second run's open fails while this one holds it.
    const HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        m_host->file = OwnedHandle(file);
        m_state = State::kHeld;
    } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
        m_state = State::kHeldByAnother;
    }
}

// Defaulted here, where Host is complete.
RunLock::~RunLock() = default;

} // namespace lindquay

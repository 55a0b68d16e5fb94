/*
 * Sets a file's last-write time from seconds since 1970, converted to Windows' 100-nanosecond
 * ticks since 1601.
 */
#include "platform/windows/EntryTimes.h"

#include <windows.h>

namespace lindquay {
namespace {

// Seconds from 1601-01-01, where Windows counts file times from, to 1970-01-01.
constexpr std::int64_t kSecondsBefore1970 = 11644473600;
constexpr std::int64_t kTicksASecond = 10000000;

} // namespace

bool setModifiedTime(void* handle, EntryTime modified) {
    // No time given leaves the entry's time as it is and counts as success.
    if (!modified) {
        return true;
    }
    const std::int64_t seconds = *modified + kSecondsBefore1970;
    // Before 1601 no file time exists, and above the limit the tick count would overflow. For
    // example, 0 becomes 11644473600 seconds, or 116444736000000000 ticks.
    if (seconds < 0 || seconds > INT64_MAX / kTicksASecond) {
        return false;
    }
    const auto ticks = static_cast<std::uint64_t>(seconds * kTicksASecond);
    FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    return SetFileTime(static_cast<HANDLE>(handle), nullptr, nullptr, &time) != 0;
}

} // namespace lindquay

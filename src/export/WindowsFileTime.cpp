/*
 * Converts Unix seconds to Windows file-time ticks, checking the range first so that the
 * multiplication cannot overflow; the cell form turns an integer, a whole real or a decimal text
 * into seconds and hands them to the integer form.
 */
#include "export/WindowsFileTime.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lindquay {
namespace {

constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

} // namespace

std::optional<std::int64_t> windowsFileTime(std::int64_t unixSeconds) {
    constexpr std::int64_t kLatest =
        std::numeric_limits<std::int64_t>::max() / kTicksPerSecond - kSecondsFrom1601To1970;
    // Unix 0 gives 11644473600 × 10^7 = 116444736000000000 ticks, -11644473600 gives 0, and
    // kLatest is 922337203685 − 11644473600 = 910692730085 seconds.
    if (unixSeconds < -kSecondsFrom1601To1970 || unixSeconds > kLatest) {
        return std::nullopt;
    }
    return (unixSeconds + kSecondsFrom1601To1970) * kTicksPerSecond;
}

std::optional<std::int64_t> windowsFileTime(const CacheCell& unixSeconds) {
    if (unixSeconds.type == CacheCell::Type::kInteger) {
        return windowsFileTime(unixSeconds.integer);
    }
    if (unixSeconds.type == CacheCell::Type::kReal) {
        // 2^53 s lie far beyond the latest time, and convert exactly.
        constexpr double kBeyondEveryTime = 9007199254740992.0;
        const double seconds = unixSeconds.real;
        // A NaN fails the trunc comparison and an infinity the size check, so the cast sees only
        // whole numbers within int64.
        if (std::trunc(seconds) != seconds || std::fabs(seconds) > kBeyondEveryTime) {
            return std::nullopt;
        }
        return windowsFileTime(static_cast<std::int64_t>(seconds));
    }
    if (unixSeconds.type != CacheCell::Type::kText) {
        return std::nullopt;
    }
    const std::string_view text = unixSeconds.text;
    std::int64_t seconds = 0;
    // A minus sign is taken, a plus sign or a space is not; "12s" fails the end check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return windowsFileTime(seconds);
}

} // namespace lindquay

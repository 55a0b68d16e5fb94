#pragma once

#include "export/CacheCell.h"

#include <cstdint>
#include <optional>

namespace lindquay {

// A time as Windows keeps it in a file's dates: 100-nanosecond ticks since 1601-01-01 UTC.
// Nothing when the time is earlier than that or too late for 64 bits.
std::optional<std::int64_t> windowsFileTime(std::int64_t unixSeconds);

// The same for a cell that holds Unix seconds: an integer, a real that holds a whole number,
// or a text that is an integer written in decimal. Nothing for any other cell (NULL, a real
// with a fraction, Inf or NaN, a text of anything else).
std::optional<std::int64_t> windowsFileTime(const CacheCell& unixSeconds);

} // namespace lindquay

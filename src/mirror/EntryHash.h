#pragma once

#include <cstdint>
#include <string_view>

namespace lindquay {

// A 64-bit name for an entry below the mirror root, from its program path: the same for every
// spelling of the path (backslashes or slashes, runs of them, "." names), so that a path from
// a row and the same entry found on disk meet. Never 0.
std::uint64_t entryHash(std::string_view below);

} // namespace lindquay

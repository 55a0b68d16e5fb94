#include "mirror/EntryHash.h"

namespace lindquay {
namespace {

constexpr std::uint64_t kStart = 1469598103934665603ULL;
constexpr std::uint64_t kFactor = 1099511628211ULL;

// Spreads the bits of the byte-wise hash over the whole word, so that paths that differ only
// at their end differ everywhere.
std::uint64_t mixed(std::uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> 33;
    return hash;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

std::uint64_t entryHash(std::string_view below) {
    std::uint64_t hash = kStart;
    std::size_t at = 0;
    while (at < below.size()) {
        while (at < below.size() && isSeparator(below[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < below.size() && !isSeparator(below[end])) {
            ++end;
        }
        const std::string_view name = below.substr(at, end - at);
        at = end;
        if (name.empty() || name == ".") {
            continue;
        }
        hash = (hash ^ '/') * kFactor;
        for (const char byte : name) {
            hash = (hash ^ static_cast<unsigned char>(byte)) * kFactor;
        }
    }
    const std::uint64_t result = mixed(hash);
    return result == 0 ? 1 : result;
}

} // namespace lindquay

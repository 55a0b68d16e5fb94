/*
 * Hashes a path one name at a time: each name is preceded by a '/' byte, so "ab" differs from "a"
 * then "b", and every byte is XORed into the state, which is then multiplied by kFactor; the final
 * state is mixed. Either separator splits, and empty and "." names are skipped, so a\.\b and a//b
 * hash alike.
 */
#include "mirror/EntryHash.h"

#include "platform/HostPath.h"

namespace lindquay {
namespace {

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

EntryHasher EntryHasher::withName(std::string_view name) const {
    EntryHasher next = *this;
    next.m_state = (next.m_state ^ '/') * kFactor;
    for (const char byte : name) {
        // Only the ASCII letters A to Z fold, and only when kHostNamesIgnoreCase holds, so
        // "Readme" and "README" then hash alike.
        const bool upper = kHostNamesIgnoreCase && byte >= 'A' && byte <= 'Z';
        const auto folded = static_cast<unsigned char>(upper ? byte - 'A' + 'a' : byte);
        next.m_state = (next.m_state ^ folded) * kFactor;
    }
    return next;
}

EntryHasher EntryHasher::withPath(std::string_view path) const {
    EntryHasher next = *this;
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = at;
        while (end < path.size() && !isSeparator(path[end])) {
            ++end;
        }
        const std::string_view name = path.substr(at, end - at);
        if (!name.empty() && name != ".") {
            next = next.withName(name);
        }
        at = end + 1;
    }
    return next;
}

std::uint64_t EntryHasher::hash() const {
    const std::uint64_t result = mixed(m_state);
    // A mixed state of zero becomes 1, so the hash is never zero.
    return result == 0 ? 1 : result;
}

std::uint64_t entryHash(std::string_view below) {
    return EntryHasher().withPath(below).hash();
}

} // namespace lindquay

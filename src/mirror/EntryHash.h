#pragma once

#include <cstdint>
#include <string_view>

namespace lindquay {

// A 64-bit name for an entry below the mirror root, from the UTF-8 names on its path: the same
// for every spelling of the path (backslashes or slashes, runs of them, "." names; on a host
// whose names ignore case, the case of the ASCII letters), so that a path from a row and the
// same entry found on disk meet. A walk down a tree hashes each entry
// from its folder's state, name by name, without building its path.
class EntryHasher {
public:
    // The root.
    EntryHasher() = default;

    // One more name on the way down (it holds no separator).
    EntryHasher withName(std::string_view name) const;
    // Each name of a path in turn: backslashes and slashes separate, empty and "." names are
    // left out.
    EntryHasher withPath(std::string_view path) const;
    // Never 0.
    std::uint64_t hash() const;

private:
    static constexpr std::uint64_t kStart = 1469598103934665603ULL;

    std::uint64_t m_state = kStart;
};

// The hash of a path below the root, as EntryHasher().withPath(below).hash().
std::uint64_t entryHash(std::string_view below);

} // namespace lindquay

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

// Texts kept back to back in large blocks, each ended by a zero byte and named by a 32-bit
// reference: a million short texts cost their bytes and one zero each, not an allocation
// each. A text is kept up to its first zero byte. Blocks never move, so a text stays where it
// is until the arena goes. Not synchronized: its owner locks.
class TextArena {
public:
    using Ref = std::uint32_t;

    TextArena() = default;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // Keeps the texts one after another (each up to its first zero byte, then a zero), so that
    // the second starts right after the first ends. Nothing when the arena is full (2 GiB).
    std::optional<Ref> add(std::string_view first, std::string_view second = {},
                           bool withSecond = false);
    // The text at `ref`, read up to its zero byte; `next` gives the one kept right after it.
    const char* at(Ref ref) const;
    static const char* next(const char* text);

    std::size_t bytesHeld() const;

private:
    static constexpr unsigned kBlockBits = 22; // 4 MiB blocks
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
    // References with this bit set name an oversized text kept on its own.
    static constexpr Ref kOwnBit = Ref{1} << 31;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = kBlockSize; // bytes used in the last block
    std::vector<std::string> m_oversized;
};

} // namespace lindquay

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

    // All that a reference reaches: 2 GiB of texts in shared blocks.
    static constexpr std::size_t kFullCapacity = std::size_t{1} << 31;

    // The texts that share blocks take at most `capacity` bytes, in whole blocks of 4 MiB, and
    // never more than the full capacity; a smaller one lets a test fill the arena quickly.
    explicit TextArena(std::size_t capacity = kFullCapacity);
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // Keeps the texts one after another (each up to its first zero byte, then a zero), so that
    // the second starts right after the first ends. Nothing when the arena is full.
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

    std::size_t m_maxBlocks = kFullCapacity >> kBlockBits;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = kBlockSize; // bytes used in the last block
    std::vector<std::string> m_oversized;
};

} // namespace lindquay

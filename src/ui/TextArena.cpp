/*
 * Packs zero-ended texts into 4 MiB blocks and names each by a reference whose upper bits index
 * the block and whose lower 22 bits give the offset. Texts over a quarter block go to a list of
 * their own and are named with the top bit set. add writes, at and next read back.
 */
#include "ui/TextArena.h"

#include <algorithm>
#include <cstring>

namespace lindquay {
namespace {

std::string_view upToZero(std::string_view text) {
    // find gives npos when there is no zero, and min clamps that to the whole text.
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

} // namespace

// A block's reference keeps the bit that names an oversized text clear.
static_assert(TextArena::kFullCapacity <= std::size_t{1} << 31);

// A capacity below 4 MiB allows no shared block, so only oversized texts fit.
TextArena::TextArena(std::size_t capacity)
    : m_maxBlocks(std::min(capacity, kFullCapacity) >> kBlockBits) {}

std::optional<TextArena::Ref> TextArena::add(std::string_view first, std::string_view second,
                                             bool withSecond) {
    first = upToZero(first);
    second = upToZero(second);
    const std::size_t size = first.size() + 1 + (withSecond ? second.size() + 1 : 0);
    if (size > kBlockSize / 4) {
        // Rare: a text too long to share a block is kept alone, still zero-separated.
        if (m_oversized.size() >= kOwnBit) {
            return std::nullopt;
        }
        std::string& own = m_oversized.emplace_back(first);
        own.push_back('\0');
        if (withSecond) {
            own.append(second);
            own.push_back('\0');
        }
        return kOwnBit | static_cast<Ref>(m_oversized.size() - 1);
    }
    // m_used starts at kBlockSize, so the first add always opens a block; whatever is left at the
    // end of a full block stays unused.
    if (m_used + size > kBlockSize) {
        if (m_blocks.size() >= m_maxBlocks) {
            return std::nullopt;
        }
        m_blocks.emplace_back(new char[kBlockSize]);
        m_used = 0;
    }
    char* out = m_blocks.back().get() + m_used;
    // Example: block 2 at offset 100 gives (2 << 22) | 100 = 8388708.
    const Ref ref = static_cast<Ref>(((m_blocks.size() - 1) << kBlockBits) | m_used);
    std::memcpy(out, first.data(), first.size());
    out[first.size()] = '\0';
    if (withSecond) {
        out += first.size() + 1;
        std::memcpy(out, second.data(), second.size());
        out[second.size()] = '\0';
    }
    m_used += size;
    return ref;
}

const char* TextArena::at(Ref ref) const {
    if ((ref & kOwnBit) != 0) {
        return m_oversized[ref & ~kOwnBit].c_str();
    }
    return m_blocks[ref >> kBlockBits].get() + (ref & (kBlockSize - 1));
}

const char* TextArena::next(const char* text) {
    return text + std::strlen(text) + 1;
}

std::size_t TextArena::bytesHeld() const {
    std::size_t bytes = m_blocks.size() * kBlockSize;
    for (const std::string& own : m_oversized) {
        bytes += own.capacity();
    }
    return bytes;
}

} // namespace lindquay

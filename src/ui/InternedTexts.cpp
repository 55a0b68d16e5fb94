/*
 * Maps each distinct text to an id. The hash's top kTableBits bits pick one of the tables, and a
 * linear probe within that table finds the text or a free slot. A new text is copied into the
 * arena, and its ref and hash are appended together, so its id is its index in both vectors.
 */
#include "ui/InternedTexts.h"

#include <functional>

namespace lindquay {

std::uint32_t InternedTexts::hashOf(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::vector<InternedTexts::Id>& InternedTexts::tableOf(std::uint32_t hash) {
    // The table is chosen by the top bits and the first slot by the low bits (hash & mask).
    return m_tables[hash >> (32 - kTableBits)];
}

std::size_t InternedTexts::slotOf(const std::vector<Id>& table, std::string_view wanted,
                                  std::uint32_t hash) const {
    const std::size_t mask = table.size() - 1;
    // The probe always ends, because growing keeps every table at most half full, so an empty slot
    // always exists.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Id held = table[slot];
        if (held == 0 ||
            (m_hashes[held - 1] == hash && std::string_view(text(held - 1)) == wanted)) {
            return slot;
        }
    }
}

std::optional<InternedTexts::Id> InternedTexts::intern(std::string_view wanted) {
    // Truncated at the first zero byte, so "ab\0c" interns as "ab", which is what text() later
    // returns.
    wanted = wanted.substr(0, std::min(wanted.find('\0'), wanted.size()));
    if (m_last && std::string_view(text(*m_last)) == wanted) {
        return m_last;
    }
    const std::uint32_t hash = hashOf(wanted);
    std::vector<Id>& table = tableOf(hash);
    std::size_t slot = slotOf(table, wanted, hash);
    if (table[slot] == 0) {
        const std::optional<TextArena::Ref> ref = m_arena.add(wanted);
        if (!ref) {
            return std::nullopt;
        }
        m_refs.push_back(*ref);
        m_hashes.push_back(hash);
        // Tables hold id plus one, so the first text, id 0, is stored as 1 and 0 can mark an empty
        // slot.
        table[slot] = static_cast<Id>(m_refs.size());
        // A table of 8 slots grows to 16 when its 5th text arrives (5 * 2 > 8). Slots move, so the
        // slot is looked up again.
        if (++m_filled[hash >> (32 - kTableBits)] * 2 > table.size()) {
            grow(table);
            slot = slotOf(table, wanted, hash);
        }
    }
    m_last = table[slot] - 1;
    return m_last;
}

void InternedTexts::grow(std::vector<Id>& table) {
    std::vector<Id> grown(table.size() * 2, 0);
    const std::size_t mask = grown.size() - 1;
    for (const Id held : table) {
        if (held == 0) {
            continue;
        }
        // Re-placed by stored hash alone; held texts are all distinct, so no text is compared.
        std::size_t slot = m_hashes[held - 1] & mask;
        while (grown[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        grown[slot] = held;
    }
    table.swap(grown);
}

std::size_t InternedTexts::bytesHeld() const {
    // Counts only the index vectors' capacities; the texts' bytes are in the arena.
    std::size_t bytes =
        m_refs.capacity() * sizeof(TextArena::Ref) + m_hashes.capacity() * sizeof(std::uint32_t);
    for (const std::vector<Id>& table : m_tables) {
        bytes += table.capacity() * sizeof(Id);
    }
    return bytes;
}

} // namespace lindquay

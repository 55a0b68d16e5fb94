#pragma once

#include "ui/TextArena.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lindquay {

// Texts kept once however often they are added, each distinct text under a small id: the
// list's parent paths, which most entries share with many others. Texts live in the given
// arena. Not synchronized: its owner locks.
class InternedTexts {
public:
    using Id = std::uint32_t;

    explicit InternedTexts(TextArena& arena) : m_arena(arena) {}

    // The id of the text (up to its first zero byte), added when new; nothing when the arena
    // is full.
    std::optional<Id> intern(std::string_view wanted);
    const char* text(Id id) const { return m_arena.at(m_refs[id]); }
    std::size_t size() const { return m_refs.size(); }
    std::size_t bytesHeld() const;

    // The hash a text is looked up by: std::hash of its bytes folded to 32 bits. Different texts
    // may share it; public so that tests can check that their colliding texts still collide.
    static std::uint32_t hashOf(std::string_view text);

private:
    // The lookup is split into tables by the hash's top bits, each growing on its own: a table
    // that grows rehashes a small share of the texts, never all of them at once, so that no
    // append of a batch of rows ever waits for millions of texts to be placed again.
    static constexpr unsigned kTableBits = 8;

    std::vector<Id>& tableOf(std::uint32_t hash);
    // Slot of the text in its table, or of the empty slot where it would go.
    std::size_t slotOf(const std::vector<Id>& table, std::string_view wanted,
                       std::uint32_t hash) const;
    void grow(std::vector<Id>& table);

    TextArena& m_arena;
    std::vector<TextArena::Ref> m_refs;
    // Each text's hash, kept so that growing a table never reads the texts again.
    std::vector<std::uint32_t> m_hashes;
    // Open addressing: 0 is an empty slot, otherwise an id plus one. At most half full.
    std::array<std::vector<Id>, std::size_t{1} << kTableBits> m_tables = [] {
        std::array<std::vector<Id>, std::size_t{1} << kTableBits> tables;
        for (std::vector<Id>& table : tables) {
            table.assign(8, 0);
        }
        return tables;
    }();
    std::array<std::size_t, std::size_t{1} << kTableBits> m_filled{};
    // Neighbouring entries often share their parent: the last id answers without a lookup.
    std::optional<Id> m_last;
};

} // namespace lindquay

#pragma once

#include "ui/TextArena.h"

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

private:
    static std::size_t hashOf(std::string_view wanted);
    // Slot of the text, or of the empty slot where it would go.
    std::size_t slotOf(std::string_view wanted, std::size_t hash) const;
    void grow();

    TextArena& m_arena;
    std::vector<TextArena::Ref> m_refs;
    // Open addressing: 0 is an empty slot, otherwise an id plus one. At most half full.
    std::vector<Id> m_slots = std::vector<Id>(1024, 0);
    // Neighbouring entries often share their parent: the last id answers without a lookup.
    std::optional<Id> m_last;
};

} // namespace lindquay

#include "ui/InternedTexts.h"

#include <functional>

namespace lindquay {

std::size_t InternedTexts::hashOf(std::string_view wanted) {
    return std::hash<std::string_view>{}(wanted);
}

std::size_t InternedTexts::slotOf(std::string_view wanted, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Id held = m_slots[slot];
        if (held == 0 || std::string_view(text(held - 1)) == wanted) {
            return slot;
        }
    }
}

std::optional<InternedTexts::Id> InternedTexts::intern(std::string_view wanted) {
    wanted = wanted.substr(0, std::min(wanted.find('\0'), wanted.size()));
    if (m_last && std::string_view(text(*m_last)) == wanted) {
        return m_last;
    }
    const std::size_t hash = hashOf(wanted);
    std::size_t slot = slotOf(wanted, hash);
    if (m_slots[slot] == 0) {
        const std::optional<TextArena::Ref> ref = m_arena.add(wanted);
        if (!ref) {
            return std::nullopt;
        }
        m_refs.push_back(*ref);
        m_slots[slot] = static_cast<Id>(m_refs.size());
        if (m_refs.size() * 2 > m_slots.size()) {
            grow();
            slot = slotOf(wanted, hash);
        }
    }
    m_last = m_slots[slot] - 1;
    return m_last;
}

void InternedTexts::grow() {
    std::vector<Id> slots(m_slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (Id id = 0; id < m_refs.size(); ++id) {
        std::size_t slot = hashOf(text(id)) & mask;
        while (slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots[slot] = id + 1;
    }
    m_slots.swap(slots);
}

std::size_t InternedTexts::bytesHeld() const {
    return m_refs.capacity() * sizeof(TextArena::Ref) + m_slots.capacity() * sizeof(Id);
}

} // namespace lindquay

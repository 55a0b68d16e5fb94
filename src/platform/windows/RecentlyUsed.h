#pragma once

#include <cstddef>
#include <list>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace lindquay {

// At most `capacity` values kept by name, the most recently used ones: finding a value makes
// it the most recent, and holding one when full lets the least recent go. `Name` is a
// std::basic_string; names are looked up by view. Not for use across threads.
template <typename Name, typename Value> class RecentlyUsed {
public:
    using NameView = std::basic_string_view<typename Name::value_type>;

    explicit RecentlyUsed(std::size_t capacity) : m_capacity(capacity) {}
    RecentlyUsed(const RecentlyUsed&) = delete;
    RecentlyUsed& operator=(const RecentlyUsed&) = delete;

    std::size_t capacity() const { return m_capacity; }
    // Whether a value is kept under the name; it does not count as a use.
    bool contains(NameView name) const { return m_byName.count(name) != 0; }

    // The value kept under the name, now the most recent; null when none is. Valid until the
    // next hold.
    Value* find(NameView name) {
        const auto found = m_byName.find(name);
        if (found == m_byName.end()) {
            return nullptr;
        }
        m_kept.splice(m_kept.begin(), m_kept, found->second);
        return &found->second->value;
    }

    // Keeps the value under the name, in place of one kept under it before, as the most recent;
    // when full, the least recent goes first. Answers the value as kept.
    Value* hold(Name name, Value value) {
        if (const auto found = m_byName.find(name); found != m_byName.end()) {
            const Position kept = found->second;
            m_byName.erase(found);
            m_kept.erase(kept);
        }
        if (m_kept.size() >= m_capacity && !m_kept.empty()) {
            m_byName.erase(m_kept.back().name);
            m_kept.pop_back();
        }
        m_kept.push_front({std::move(name), std::move(value)});
        // The key views the name kept in the list, which never moves.
        m_byName.emplace(m_kept.front().name, m_kept.begin());
        return &m_kept.front().value;
    }

    // Lets go of everything held.
    void clear() {
        m_byName.clear();
        m_kept.clear();
    }

private:
    struct Kept {
        Name name;
        Value value;
    };
    using Position = typename std::list<Kept>::iterator;

    std::size_t m_capacity;
    std::list<Kept> m_kept; // most recently used first
    std::unordered_map<NameView, Position> m_byName;
};

} // namespace lindquay

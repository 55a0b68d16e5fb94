#pragma once

#include <utility>

namespace lindquay {

// Owns one resource of the host's (a file descriptor, a handle) and gives it back when it goes.
// `Traits` names the resource's type (Value), the value that holds none (none()), whether a
// value holds one (holds()), and how one is given back (giveBack()).
template <typename Traits> class UniqueResource {
public:
    using Value = typename Traits::Value;

    UniqueResource() = default;
    explicit UniqueResource(Value value) : m_value(value) {}
    ~UniqueResource() { reset(); }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : m_value(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }

    explicit operator bool() const { return Traits::holds(m_value); }
    Value get() const { return m_value; }
    Value release() { return std::exchange(m_value, Traits::none()); }
    void reset(Value value = Traits::none()) {
        if (*this) {
            Traits::giveBack(m_value);
        }
        m_value = value;
    }

private:
    Value m_value = Traits::none();
};

} // namespace lindquay

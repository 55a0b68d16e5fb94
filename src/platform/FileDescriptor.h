/*
 * Move-only owner of a file descriptor: a move hands the number over and leaves -1 behind, and
 * reset or destruction closes any non-negative one.
 */
#pragma once

#include <unistd.h>

namespace lindquay {

// Owns a file descriptor and closes it when it goes out of scope; -1 holds none.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_descriptor(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        // A self-move leaves the descriptor as it is, held and open.
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }

    explicit operator bool() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }
    // Gives up ownership without closing; the caller then closes the descriptor.
    int release() {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return descriptor;
    }
    // Closes the held descriptor before taking the new one; called with no argument, it only
    // closes.
    void reset(int descriptor = -1) {
        if (m_descriptor >= 0) {
            close(m_descriptor);
        }
        m_descriptor = descriptor;
    }

private:
    int m_descriptor = -1;
};

} // namespace lindquay

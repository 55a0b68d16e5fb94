#pragma once

#include <condition_variable>
#include <mutex>

namespace lindquay {

// The appends of one load of the list, held back while a later load fills the list: that load
// clears the list, fills it and reports, and only then does the earlier one go on appending
// what it has left, numbered on from the rows then there.
class ListLoadGate {
public:
    // Main thread. Answers once no append of this load is under way; the next waits for resume.
    void pause() {
        const std::lock_guard lock(m_mutex);
        m_paused = true;
    }
    void resume() {
        {
            const std::lock_guard lock(m_mutex);
            m_paused = false;
        }
        m_resumed.notify_all();
    }

    // The appending thread: runs `append` once the load is not paused, and answers what it
    // answers. A pause waits until it has returned.
    template <class Append> auto whenNotPaused(Append&& append) {
        std::unique_lock lock(m_mutex);
        m_resumed.wait(lock, [this] { return !m_paused; });
        return append();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_resumed;
    bool m_paused = false;
};

} // namespace lindquay

#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace lindquay {

// Who goes next on a connection that a thread holds a batch of rows at a time
// (SqliteDataset::hold): a call of another thread says that it waits before it asks SQLite for
// the connection, and the holder lets go at its next row and takes the connection again only
// once no call waits. Without this the holder, taking the connection again at once each time,
// could keep a waiting call out for many batches.
class ConnectionTurns {
public:
    // One call on the connection made outside a hold, for as long as it lives. A call of the
    // thread that holds the connection (a Hold lives on it) counts for nothing.
    class Call {
    public:
        explicit Call(ConnectionTurns* turns);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        ConnectionTurns* m_turns = nullptr;
    };

    // The holder: whether a call waits for it to let go.
    bool callWaiting() const { return m_waiting.load(std::memory_order_relaxed) > 0; }
    // The holder, before it takes the connection: waits until no call waits.
    void waitForCalls();

    // Whether the calling thread holds the connection; set by SqliteDataset::Hold.
    static bool holding();
    static void setHolding(bool holding);

private:
    std::atomic<int> m_waiting{0};
    std::mutex m_mutex;
    std::condition_variable m_callsDone;
};

} // namespace lindquay

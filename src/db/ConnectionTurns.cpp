#include "db/ConnectionTurns.h"

namespace lindquay {
namespace {

thread_local bool t_holding = false;

} // namespace

ConnectionTurns::Call::Call(ConnectionTurns* turns) {
    if (turns != nullptr && !t_holding) {
        m_turns = turns;
        m_turns->m_waiting.fetch_add(1);
    }
}

ConnectionTurns::Call::~Call() {
    if (m_turns == nullptr) {
        return;
    }
    if (m_turns->m_waiting.fetch_sub(1) == 1) {
        // Taken and let go so that a holder between its check and its wait does not miss it.
        { const std::lock_guard lock(m_turns->m_mutex); }
        m_turns->m_callsDone.notify_all();
    }
}

void ConnectionTurns::waitForCalls() {
    std::unique_lock lock(m_mutex);
    m_callsDone.wait(lock, [this] { return m_waiting.load() == 0; });
}

bool ConnectionTurns::holding() {
    return t_holding;
}

void ConnectionTurns::setHolding(bool holding) {
    t_holding = holding;
}

} // namespace lindquay

#pragma once

#include <memory>
#include <string>

namespace lindquay {

// Holds a lock file at a host path for as long as it lives, so that one run at a time works on
// what the lock stands for: a second one finds it held. The system lets the lock go when the
// process ends however it ends, so a run that was killed never leaves it held. The file itself
// stays (empty); it is never followed through a link.
class RunLock {
public:
    explicit RunLock(const std::string& hostPath);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    enum class State {
        kHeld,
        kHeldByAnother,
        kFailed, // the file could not be made or opened (a link there, no leave to write)
    };
    State state() const { return m_state; }
    bool held() const { return m_state == State::kHeld; }

private:
    struct Host;
    std::unique_ptr<Host> m_host;
    State m_state = State::kFailed;
};

} // namespace lindquay

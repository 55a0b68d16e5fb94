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

    // False when another run holds it, or the file could not be made.
    bool held() const { return m_held; }

private:
    struct Host;
    std::unique_ptr<Host> m_host;
    bool m_held = false;
};

} // namespace lindquay

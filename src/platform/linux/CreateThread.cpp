#include "platform/linux/CreateThread.h"

#include "platform/linux/ConfinedOpen.h"
#include "platform/linux/EntriesBelowRoot.h"
#include "platform/linux/EntryTimes.h"

#include <system_error>
#include <unistd.h>

namespace lindquay {

CreateThread::CreateThread(int root) : m_root(root) {
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread: the caller makes its files itself.
    }
}

CreateThread::~CreateThread() {
    if (!m_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CreateThread::start(const std::vector<std::string>& paths, const std::vector<EntryTime>& times,
                         std::vector<int>& errors) {
    {
        const std::lock_guard lock(m_mutex);
        m_paths = &paths;
        m_times = &times;
        m_errors = &errors;
    }
    m_changed.notify_all();
}

void CreateThread::wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_paths == nullptr; });
}

void CreateThread::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_paths != nullptr || m_stopping; });
        if (m_paths == nullptr) {
            return;
        }
        const std::vector<std::string>& paths = *m_paths;
        const std::vector<EntryTime>& times = *m_times;
        std::vector<int>& errors = *m_errors;
        lock.unlock();
        errors.assign(paths.size(), 0);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const int made = openBelow(m_root, paths[i], kNewFileFlags, 0666);
            if (made >= 0) {
                if (i < times.size()) {
                    setModifiedTime(made, times[i]);
                }
                close(made);
            } else {
                errors[i] = -made;
                // A finished mirror meets its files again: they are looked at here, beside
                // the worker, rather than by the worker after the batch. The create that failed
                // resolved the path below the root without links; only what stands at the
                // place is looked at, and nothing is opened.
                if (made == -EEXIST && regularFileAt(m_root, paths[i])) {
                    errors[i] = kFoundFile;
                }
            }
        }
        lock.lock();
        m_paths = nullptr;
        m_errors = nullptr;
        m_changed.notify_all();
    }
}

} // namespace lindquay

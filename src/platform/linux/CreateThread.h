#pragma once

#include "platform/MirrorRoot.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lindquay {

// What a create answers when a regular file stood at its place: looked at without opening it.
inline constexpr int kFoundFile = -1;

// New empty files below an open root made on a thread of its own, one confined create after
// another, where the kernel refuses io_uring: the worker prepares the next batch meanwhile, as
// it does beside the ring. Joined when it goes. For one thread besides its own.
class CreateThread {
public:
    explicit CreateThread(int root);
    ~CreateThread();
    CreateThread(const CreateThread&) = delete;
    CreateThread& operator=(const CreateThread&) = delete;

    // False when no thread could be started.
    bool works() const { return m_thread.joinable(); }
    // Hands the files over, each with its time (none, or one a path); `errors` receives one
    // answer a path (0 when made, kFoundFile when a regular file stood there, the create's
    // error otherwise). All stay untouched by the
    // caller until wait() returns.
    void start(const std::vector<std::string>& paths, const std::vector<EntryTime>& times,
               std::vector<int>& errors);
    // Waits until the files handed over last are done.
    void wait();

private:
    void run();

    int m_root;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::vector<std::string>* m_paths = nullptr; // handed over and not yet done
    const std::vector<EntryTime>* m_times = nullptr;
    std::vector<int>* m_errors = nullptr;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace lindquay

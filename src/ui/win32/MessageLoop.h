#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace lindquay {

// The main thread's message loop: runs it, passes the events waiting, and runs calls posted to
// it, from any thread or after a delay, through a hidden message-only window. Calls still
// waiting when it goes are dropped. Made on the main thread; main thread only unless said.
class MessageLoop {
public:
    MessageLoop();
    ~MessageLoop();
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

    // Runs until a quit message arrives; answers its exit code.
    int run();
    // Dispatches the events waiting, then returns. A quit message stays pending for run().
    void processEvents();
    // Dispatches events as they come, sleeping in between, until the event object is set. A
    // quit message stays pending for run().
    void runUntilSet(HANDLE event);

    // Any thread: the call runs on the main thread once its loop gets to it, in order of posting.
    void post(std::function<void()> call);
    // Runs the call once, about `milliseconds` from now.
    void runAfter(UINT milliseconds, std::function<void()> call);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void runNextPosted();
    void runTimed(UINT_PTR timer);

    HWND m_window = nullptr;
    std::mutex m_postedMutex;
    std::deque<std::function<void()>> m_posted;
    std::map<UINT_PTR, std::function<void()>> m_timed;
    UINT_PTR m_lastTimer = 0;
};

} // namespace lindquay

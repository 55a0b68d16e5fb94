#pragma once

#include "ui/Control.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lindquay {

// Caption and enable writes that worker threads post to the main thread, for either toolkit.
// Writes to one control coalesce, the newest value winning in the place of the first, and are
// applied together once per frame, so that a worker updating a label for every one of a million
// rows costs the main thread about sixty repaints a second, not a million. Made on the main
// thread, which it tells apart from the workers.
class PostedWrites {
public:
    using ApplyCaption = std::function<void(Control, const std::string&)>;
    using ApplyEnabled = std::function<void(Control, bool)>;
    // Called from the posting thread when the first write of a batch is waiting: the main
    // thread is to call flush() about one frame later. Must be safe from any thread.
    using RequestFlush = std::function<void()>;

    PostedWrites(ApplyCaption applyCaption, ApplyEnabled applyEnabled, RequestFlush requestFlush);

    // Any thread: on the main thread the write is applied at once, on any other it is posted.
    void writeCaption(Control control, std::string text);
    void writeEnabled(Control control, bool enabled);

    // Main thread only: applies the waiting writes in the order they were first posted.
    void flush();

private:
    struct Write {
        Control control;
        bool isCaption = true;
        std::string text;
        bool enabled = false;
    };

    // Any thread.
    void postCaption(Control control, std::string text);
    void postEnabled(Control control, bool enabled);
    // Main thread only. A write that the main thread makes now is newer than any worker write
    // still waiting for the same control and kind: those are dropped, so that they cannot
    // land after it.
    void dropPendingCaption(Control control);
    void dropPendingEnabled(Control control);
    void post(Write write);
    void dropPending(Control control, bool isCaption);

    std::thread::id m_mainThread = std::this_thread::get_id();
    ApplyCaption m_applyCaption;
    ApplyEnabled m_applyEnabled;
    RequestFlush m_requestFlush;
    std::mutex m_mutex;
    std::vector<Write> m_pending;
    bool m_flushRequested = false;
};

} // namespace lindquay

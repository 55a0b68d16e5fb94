#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace lindquay {

// When the report list's view learns of appended rows, for either toolkit: rows the main
// thread appends are shown at once; rows a worker appends wait in the row store, and the view
// is told the store's count once a frame, so that a worker appending ten million rows costs
// the main thread about sixty tellings a second and no work per row. Where a telling itself
// takes longer than a fifth of a frame (a list view under Wine redraws its scroll bar through
// the X server, some 20 ms), the next waits four times as long as the last took, so that
// tellings never take more than a fifth of the main thread. Made on the main thread, which it
// tells apart from the workers.
class RowAnnouncements {
public:
    // Main thread: tells the view how many rows the store holds now.
    using Announce = std::function<void()>;
    // Any thread: the main thread is to call announceWaiting() after `delay`.
    using RequestFrame = std::function<void(std::chrono::milliseconds delay)>;

    RowAnnouncements(Announce announce, RequestFrame requestFrame);

    // Any thread, after rows went into the store.
    void rowsAppended();
    // Main thread: the frame's telling, which covers every append before it.
    void announceWaiting();
    // Main thread: tells the view now, a frame's telling still to come included.
    void announceNow() { m_announce(); }

private:
    std::thread::id m_mainThread = std::this_thread::get_id();
    Announce m_announce;
    RequestFrame m_requestFrame;
    std::atomic<bool> m_frameRequested{false};
    // Until the next telling, set by the last one's length.
    std::atomic<std::chrono::milliseconds::rep> m_delay;
};

} // namespace lindquay

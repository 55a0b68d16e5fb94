#pragma once

#include "ui/PostedWrites.h"

namespace lindquay {

class MessageLoop;

// Caption and enable writes on the Win32 side: a write from the main thread is applied at once;
// a worker's waits in a PostedWrites and reaches the window with the others of its frame, 16 ms
// after the first of them, through the main thread's message loop. Made on the main thread.
class WorkerWrites {
public:
    WorkerWrites(MessageLoop& loop, PostedWrites::ApplyCaption applyCaption,
                 PostedWrites::ApplyEnabled applyEnabled);
    WorkerWrites(const WorkerWrites&) = delete;
    WorkerWrites& operator=(const WorkerWrites&) = delete;

    // Any thread.
    void writeCaption(Control control, std::string text);
    void writeEnabled(Control control, bool enabled);

private:
    void flushNextFrame();

    MessageLoop& m_loop;
    PostedWrites m_writes;
};

} // namespace lindquay

#pragma once

#include "ui/PostedWrites.h"

#include <QObject>

namespace lindquay {

// Worker writes on the Qt side: the writes wait in a PostedWrites and reach the window once per
// frame (16 ms), through a timer of this object, which lives on the main thread.
class WorkerWrites : public QObject {
public:
    WorkerWrites(PostedWrites::ApplyCaption applyCaption, PostedWrites::ApplyEnabled applyEnabled);

    // Any thread.
    void postCaption(Control control, std::string text) {
        m_writes.postCaption(control, std::move(text));
    }
    void postEnabled(Control control, bool enabled) { m_writes.postEnabled(control, enabled); }
    // Main thread only; see PostedWrites.
    void dropPendingCaption(Control control) { m_writes.dropPendingCaption(control); }
    void dropPendingEnabled(Control control) { m_writes.dropPendingEnabled(control); }

private:
    PostedWrites m_writes;
};

} // namespace lindquay

#pragma once

#include "ui/PostedWrites.h"

#include <QObject>

namespace lindquay {

// Worker writes on the Qt side: the writes wait in a PostedWrites and reach the window once per
// frame (16 ms), through a timer of this object, which lives on the main thread.
class WorkerWrites : public QObject {
public:
    WorkerWrites(PostedWrites::ApplyCaption applyCaption, PostedWrites::ApplyEnabled applyEnabled);

    // The writes this object flushes: any thread may write through them.
    PostedWrites& writes() { return m_writes; }

private:
    PostedWrites m_writes;
};

} // namespace lindquay

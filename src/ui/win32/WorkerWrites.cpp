/*
 * Wires PostedWrites to the main thread: its wake-up callback posts flushNextFrame through the
 * message loop, which waits one frame and then applies every queued write in one flush.
 */
#include "ui/win32/WorkerWrites.h"

#include "ui/win32/MessageLoop.h"

namespace lindquay {
namespace {

// The frame delay in milliseconds, about one frame at 60 Hz.
constexpr UINT kFrameMs = 16;

} // namespace

WorkerWrites::WorkerWrites(MessageLoop& loop, PostedWrites::ApplyCaption applyCaption,
                           PostedWrites::ApplyEnabled applyEnabled)
    : m_loop(loop), m_writes(std::move(applyCaption), std::move(applyEnabled),
                             [this] { m_loop.post([this] { flushNextFrame(); }); }) {}

void WorkerWrites::writeCaption(Control control, std::string text) {
    m_writes.writeCaption(control, std::move(text));
}

void WorkerWrites::writeEnabled(Control control, bool enabled) {
    m_writes.writeEnabled(control, enabled);
}

void WorkerWrites::flushNextFrame() {
    // Writes that arrive within one frame are drawn together.
    m_loop.runAfter(kFrameMs, [this] { m_writes.flush(); });
}

} // namespace lindquay

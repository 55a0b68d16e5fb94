/*
 * Routes caption and enable writes. On the main thread a write is applied at once, after any
 * queued write for the same control and kind is dropped. On other threads it is queued under the
 * mutex, replacing a queued write of the same control and kind. The first write queued since the
 * last flush asks for a flush. flush() takes the whole queue and applies it outside the lock.
 */
#include "ui/PostedWrites.h"

namespace lindquay {

PostedWrites::PostedWrites(ApplyCaption applyCaption, ApplyEnabled applyEnabled,
                           RequestFlush requestFlush)
    : m_applyCaption(std::move(applyCaption)), m_applyEnabled(std::move(applyEnabled)),
      m_requestFlush(std::move(requestFlush)) {}

void PostedWrites::writeCaption(Control control, std::string text) {
    // The main thread is the one that constructed this object.
    if (std::this_thread::get_id() != m_mainThread) {
        postCaption(control, std::move(text));
        return;
    }
    // Dropped before applying, so that a stale worker value cannot land on top of this one at the
    // next flush.
    dropPendingCaption(control);
    m_applyCaption(control, text);
}

void PostedWrites::writeEnabled(Control control, bool enabled) {
    if (std::this_thread::get_id() != m_mainThread) {
        postEnabled(control, enabled);
        return;
    }
    dropPendingEnabled(control);
    m_applyEnabled(control, enabled);
}

void PostedWrites::postCaption(Control control, std::string text) {
    post({control, true, std::move(text), false});
}

void PostedWrites::postEnabled(Control control, bool enabled) {
    post({control, false, {}, enabled});
}

void PostedWrites::dropPendingCaption(Control control) {
    dropPending(control, true);
}

void PostedWrites::dropPendingEnabled(Control control) {
    dropPending(control, false);
}

void PostedWrites::dropPending(Control control, bool isCaption) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_pending, [&](const Write& pending) {
        return pending.control == control && pending.isCaption == isCaption;
    });
}

void PostedWrites::post(Write write) {
    bool request = false;
    {
        std::lock_guard lock(m_mutex);
        bool replaced = false;
        for (Write& pending : m_pending) {
            if (pending.control == write.control && pending.isCaption == write.isCaption) {
                // Replacing in place keeps the control at the position of its first queued write.
                pending = std::move(write);
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            m_pending.push_back(std::move(write));
        }
        // The flag stays set until flush() clears it, so a thousand posts between two flushes make
        // one request.
        request = !m_flushRequested;
        m_flushRequested = true;
    }
    if (request) {
        // Called after the lock is released, so the callback never runs while the mutex is held.
        m_requestFlush();
    }
}

void PostedWrites::flush() {
    std::vector<Write> writes;
    {
        std::lock_guard lock(m_mutex);
        // Swapped out under the lock and applied outside it, so workers can keep posting
        // meanwhile. Their writes start a new batch with a request of its own, since the flag was
        // just cleared.
        writes.swap(m_pending);
        m_flushRequested = false;
    }
    for (const Write& write : writes) {
        if (write.isCaption) {
            m_applyCaption(write.control, write.text);
        } else {
            m_applyEnabled(write.control, write.enabled);
        }
    }
}

} // namespace lindquay

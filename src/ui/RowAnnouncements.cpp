#include "ui/RowAnnouncements.h"

namespace lindquay {

RowAnnouncements::RowAnnouncements(Announce announce, RequestFrame requestFrame)
    : m_announce(std::move(announce)), m_requestFrame(std::move(requestFrame)) {}

void RowAnnouncements::rowsAppended() {
    if (std::this_thread::get_id() == m_mainThread) {
        m_announce();
        return;
    }
    if (!m_frameRequested.exchange(true)) {
        m_requestFrame();
    }
}

void RowAnnouncements::announceWaiting() {
    // Cleared before the store is read: rows appended from here on ask for a frame of their own.
    m_frameRequested.store(false);
    m_announce();
}

} // namespace lindquay

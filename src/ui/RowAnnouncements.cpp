#include "ui/RowAnnouncements.h"

#include <algorithm>

namespace lindquay {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kFrame{16};
// A telling may take a fifth of the main thread's time at most...
constexpr int kTimeShare = 5;
// ...but the list still grows a few times a second however slow a telling is.
constexpr milliseconds kLongestDelay{500};

} // namespace

RowAnnouncements::RowAnnouncements(Announce announce, RequestFrame requestFrame)
    : m_announce(std::move(announce)), m_requestFrame(std::move(requestFrame)),
      m_delay(kFrame.count()) {}

void RowAnnouncements::rowsAppended() {
    if (std::this_thread::get_id() == m_mainThread) {
        m_announce();
        return;
    }
    if (!m_frameRequested.exchange(true)) {
        m_requestFrame(milliseconds(m_delay.load()));
    }
}

void RowAnnouncements::announceWaiting() {
    // Cleared before the store is read: rows appended from here on ask for a frame of their own.
    m_frameRequested.store(false);
    const auto start = std::chrono::steady_clock::now();
    m_announce();
    const auto took =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    m_delay.store(std::clamp((kTimeShare - 1) * took, kFrame, kLongestDelay).count());
}

} // namespace lindquay

/*
 * Chooses between the ring and the thread from each batch's time per file: trials alternate until
 * each way has kTrials of them, and then the choice is fixed for good.
 */
#include "platform/linux/FasterWay.h"

#include <algorithm>

namespace lindquay {
namespace {

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

FasterWay::Way FasterWay::next() const {
    if (m_chosen) {
        return *m_chosen;
    }
    // The way with fewer trials goes next, and a tie goes to the ring, so trials run ring, thread,
    // ring, thread.
    return m_perFile[0].size() <= m_perFile[1].size() ? Way::kRing : Way::kThread;
}

void FasterWay::took(Way way, std::chrono::steady_clock::duration time, std::size_t files) {
    if (m_chosen || files == 0) {
        return;
    }
    std::vector<double>& perFile = m_perFile[way == Way::kRing ? 0 : 1];
    perFile.push_back(std::chrono::duration<double, std::nano>(time).count() /
                      static_cast<double>(files));
    if (m_perFile[0].size() >= kTrials && m_perFile[1].size() >= kTrials) {
        // Example: a ring median of 80 ns against a thread median of 100 ns picks the ring (80 <=
        // 85); a ring median of 90 ns picks the thread.
        m_chosen = median(m_perFile[0]) <= kRingMustTake * median(m_perFile[1]) ? Way::kRing
                                                                                : Way::kThread;
    }
}

} // namespace lindquay

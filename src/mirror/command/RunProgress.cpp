/*
 * Implements the MirrorProgress calls a mirror run makes for each row. atRow may redraw the
 * progress line, rowDone takes the row's entry hash from the rows and tallies its outcome, and
 * stopRequested asks the surroundings. After the run, endLine closes the line and takeEntriesThere
 * hands over the hashes gathered.
 */
#include "mirror/command/RunProgress.h"

#include "mirror/Manifest.h"
#include "mirror/command/CacheMirrorRows.h"

#include <string>

namespace lindquay {
namespace {

// Rows between two looks at the clock, and the least time between two drawings of the line.
constexpr int kRowsBetweenLooks = 2048;
constexpr std::chrono::milliseconds kRedrawEvery(250);

} // namespace

// m_lastDrawn starts at m_started, so the line is first drawn no earlier than 250 ms into the run.
RunProgress::RunProgress(CacheMirrorRows& rows, const MirrorSurroundings& surroundings,
                         bool showLine)
    : m_rows(rows), m_count(rows.count()), m_surroundings(surroundings), m_showLine(showLine),
      m_started(std::chrono::steady_clock::now()), m_lastDrawn(m_started) {
    // One hash a row at most: reserved at once, so that growing never holds two copies.
    m_entriesThere.reserve(static_cast<std::size_t>(m_count));
}

void RunProgress::atRow(int number) {
    // Row 0 passes the modulo test as well, but the 250 ms wait in drawLine holds it back.
    if (m_showLine && number % kRowsBetweenLooks == 0) {
        drawLine(number);
    }
}

void RunProgress::rowDone(int number, EntryOutcome outcome) {
    // The hash is taken for every row, whatever its outcome; 0 stands for no hash.
    const std::uint64_t entry = m_rows.takeEntryHash(number);
    if (entry != 0 && isThere(outcome)) {
        m_entriesThere.push_back(entry);
    }
    // Every outcome other than made or existed counts as not made.
    if (outcome == EntryOutcome::kMade) {
        ++m_made;
    } else if (outcome == EntryOutcome::kExisted) {
        ++m_existed;
    } else {
        ++m_notMade;
    }
}

bool RunProgress::stopRequested() {
    // Once true, it stays true without asking the surroundings again; an empty stopRequested
    // function never asks for a stop.
    m_stopped = m_stopped || (m_surroundings.stopRequested && m_surroundings.stopRequested());
    return m_stopped;
}

void RunProgress::drawLine(int number) {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDrawn < kRedrawEvery) {
        return;
    }
    m_lastDrawn = now;
    const double seconds = std::chrono::duration<double>(now - m_started).count();
    const double rate = seconds > 0 ? number / seconds : 0;
    // For example, 10000 of 50000 rows in 5 s gives 2000 rows/s and (50000 - 10000) / 2000 = 20 s
    // left.
    const long long left = rate > 0 ? static_cast<long long>((m_count - number) / rate) : 0;
    // "\r" redraws over the same line, and the trailing spaces cover what a longer earlier line
    // left behind.
    m_surroundings.sayOnStandardError(
        "\r" + std::to_string(number) + "/" + std::to_string(m_count) + " 行 (rows)，" +
        std::to_string(static_cast<long long>(rate)) + " 行/秒 (rows/s)，剩余约 " +
        std::to_string(left) + " 秒 (s left)   ");
    m_lineShown = true;
}

void RunProgress::endLine() {
    if (m_lineShown) {
        m_surroundings.sayOnStandardError("\n");
        m_lineShown = false;
    }
}

std::vector<std::uint64_t> RunProgress::takeEntriesThere() {
    // The vector is moved out, so only the first call returns the hashes.
    sortAndDeduplicate(m_entriesThere);
    return std::move(m_entriesThere);
}

} // namespace lindquay

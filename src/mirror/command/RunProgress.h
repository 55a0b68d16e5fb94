#pragma once

#include "mirror/MirrorRun.h"
#include "mirror/command/MirrorCommand.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace lindquay {

class CacheMirrorRows;

// How a run of lindquay-mirror goes: the entry hashes of the rows whose entry is there (the
// record of what the run made), the counts of the summary, and on a terminal a progress line on
// standard error (rows done of all, rows a second, time left), redrawn a few times a second.
class RunProgress : public MirrorProgress {
public:
    RunProgress(CacheMirrorRows& rows, const MirrorSurroundings& surroundings, bool showLine);

    void atRow(int number) override;
    void rowDone(int number, EntryOutcome outcome) override;
    bool stopRequested() override;

    // Ends the progress line, so that what follows starts a line of its own.
    void endLine();
    // Rows past a failed read count as not made.
    void countUnread(int rows) { m_notMade += rows; }

    bool stopped() const { return m_stopped; }
    long long made() const { return m_made; }
    long long alreadyThere() const { return m_existed; }
    long long notMade() const { return m_notMade; }
    // The entry hashes of the rows whose entry is there now, sorted and each once.
    std::vector<std::uint64_t> takeEntriesThere();

private:
    void drawLine(int number);

    CacheMirrorRows& m_rows;
    int m_count;
    const MirrorSurroundings& m_surroundings;
    bool m_showLine;
    bool m_lineShown = false;
    bool m_stopped = false;
    std::vector<std::uint64_t> m_entriesThere;
    long long m_made = 0;
    long long m_existed = 0;
    long long m_notMade = 0;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_lastDrawn;
};

} // namespace lindquay

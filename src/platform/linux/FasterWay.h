#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace lindquay {

// Which of two ways of making a batch of files is faster here: the kernel's ring or a thread
// of plain calls. Which one wins depends on the kernel and the file system (on one machine the
// ring took 0.7 of the plain calls' time, on another 1.6), so the first batches go each way in
// turn, each waited for as soon as it is sent (so that its time is the way's own, not the
// worker's in preparing the next one), and from then on every batch goes the way whose batches
// took less time a file.
class FasterWay {
public:
    enum class Way { kRing, kThread };

    // The way for the next batch.
    Way next() const;
    // What a batch sent the way next() said took, from its send until it was done.
    void took(Way way, std::chrono::steady_clock::duration time, std::size_t files);
    bool chosen() const { return m_chosen.has_value(); }

private:
    // Batches each way before the choice: enough that one slow batch doesn't decide, few
    // enough that a run of 10,000 files is already on the faster way for most of it.
    static constexpr std::size_t kTrials = 5;
    // The ring must be clearly faster to be chosen: the thread's batches overlap what the
    // worker does with the answers (looking at the files a re-run meets), which a trial, waited
    // for at once, does not show. On a finished mirror of 1,000,000 rows the two trials came
    // out alike and the run took 4.5 s with the ring, 2.7 s with the thread.
    static constexpr double kRingMustTake = 0.85;

    std::array<std::vector<double>, 2> m_perFile; // nanoseconds a file, by way
    std::optional<Way> m_chosen;
};

} // namespace lindquay

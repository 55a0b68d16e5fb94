#include "platform/linux/FasterWay.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lindquay {
namespace {

using std::chrono::microseconds;
using Way = FasterWay::Way;

// Feeds batches the way next() asks for, each taking `ring` or `thread` microseconds a file,
// until a way is chosen; answers it and how many batches went each way before.
struct Trial {
    Way chosen;
    int ringBatches = 0;
    int threadBatches = 0;
};

Trial runTrial(int ringMicros, int threadMicros, std::size_t files = 256) {
    FasterWay faster;
    Trial trial{};
    for (int batch = 0; !faster.chosen() && batch < 100; ++batch) {
        const Way way = faster.next();
        (way == Way::kRing ? trial.ringBatches : trial.threadBatches)++;
        const int micros = way == Way::kRing ? ringMicros : threadMicros;
        faster.took(way, microseconds(micros) * static_cast<int>(files), files);
    }
    trial.chosen = faster.next();
    return trial;
}

TEST(FasterWay, TriesBothWaysInTurnThenKeepsTheFasterOne) {
    const struct {
        int ringMicros;
        int threadMicros;
        Way expected;
    } cases[] = {
        {3, 5, Way::kRing},    {5, 3, Way::kThread}, {4, 4, Way::kThread},
        {9, 10, Way::kThread}, {8, 10, Way::kRing},
    };
    for (const auto& each : cases) {
        const Trial trial = runTrial(each.ringMicros, each.threadMicros);
        EXPECT_EQ(trial.chosen, each.expected) << each.ringMicros << " vs " << each.threadMicros;
        EXPECT_EQ(trial.ringBatches, trial.threadBatches);
        EXPECT_GE(trial.ringBatches, 2);
        EXPECT_LE(trial.ringBatches, 10);
    }
}

TEST(FasterWay, ComparesTimeAFileNotABatch) {
    FasterWay faster;
    // The ring's batches are full, the thread's hold one file each: a batch of the thread is
    // far shorter, a file of it far longer.
    while (!faster.chosen()) {
        const Way way = faster.next();
        if (way == Way::kRing) {
            faster.took(way, microseconds(256 * 3), 256);
        } else {
            faster.took(way, microseconds(10), 1);
        }
    }
    EXPECT_EQ(faster.next(), Way::kRing);
}

TEST(FasterWay, OneSlowBatchDoesNotDecide) {
    FasterWay faster;
    bool firstRing = true;
    while (!faster.chosen()) {
        const Way way = faster.next();
        // The ring's first batch meets a cold cache and takes fifty times as long.
        const int micros = way == Way::kRing ? (firstRing ? 150 : 3) : 5;
        firstRing = firstRing && way != Way::kRing;
        faster.took(way, microseconds(micros) * 256, 256);
    }
    EXPECT_EQ(faster.next(), Way::kRing);
}

} // namespace
} // namespace lindquay

#pragma once

#include "db/CacheRowBatch.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace lindquay {

// Batches of rows passed from the thread that reads them to the one that appends them, a few
// at a time: the reader fills a spare batch while the appender works through a full one, and
// waits when the appender is that far behind, so a load holds a few batches, never the table.
class BatchHandOver {
public:
    explicit BatchHandOver(std::size_t batches);
    BatchHandOver(const BatchHandOver&) = delete;
    BatchHandOver& operator=(const BatchHandOver&) = delete;

    // Reader: an empty batch to fill; nullptr once the appender has stopped.
    CacheRowBatch* spare();
    // Reader: passes a filled batch on; `last` when no more follow (an empty last one too).
    void handOver(CacheRowBatch* batch, bool last);
    // Reader: no more batches follow and none is passed on.
    void finish();

    // Appender: the next filled batch, waiting for it; nullptr after the last.
    CacheRowBatch* next();
    // Appender: the batch can be filled again.
    void giveBack(CacheRowBatch* batch);
    // Appender: wants no more batches; the reader's spare() answers nullptr from now on.
    void stop();

private:
    std::vector<CacheRowBatch> m_batches;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<CacheRowBatch*> m_spare;
    std::deque<CacheRowBatch*> m_full;
    bool m_finished = false;
    bool m_stopped = false;
};

} // namespace lindquay

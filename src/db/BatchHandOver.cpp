/*
 * Hands row batches from a reader thread to an appender thread through a fixed set of batches
 * guarded by one mutex. The reader takes a spare batch, fills it and hands it over; the appender
 * takes the full batches in order and gives each one back to be filled again. Every state change
 * is signalled to all waiters on the one condition variable. finish() and stop() let either side
 * end the exchange without blocking the other.
 */
#include "db/BatchHandOver.h"

namespace lindquay {

BatchHandOver::BatchHandOver(std::size_t batches) : m_batches(batches) {
    for (CacheRowBatch& batch : m_batches) {
        // Every batch starts out spare. m_batches is never resized, so these pointers stay valid
        // for the object's life.
        m_spare.push_back(&batch);
    }
}

CacheRowBatch* BatchHandOver::spare() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopped || !m_spare.empty(); });
    // Once stopped, nullptr is answered even when spare batches remain.
    if (m_stopped) {
        return nullptr;
    }
    CacheRowBatch* batch = m_spare.back();
    m_spare.pop_back();
    return batch;
}

void BatchHandOver::handOver(CacheRowBatch* batch, bool last) {
    {
        const std::lock_guard lock(m_mutex);
        m_full.push_back(batch);
        // The flag is set in the same lock as the push, so next() cannot see the end before this
        // batch.
        m_finished = last;
    }
    m_changed.notify_all();
}

void BatchHandOver::finish() {
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

CacheRowBatch* BatchHandOver::next() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_finished || !m_full.empty(); });
    // Only finished with nothing queued gives nullptr; batches handed over before the end are
    // still taken first.
    if (m_full.empty()) {
        return nullptr;
    }
    CacheRowBatch* batch = m_full.front();
    m_full.pop_front();
    return batch;
}

void BatchHandOver::giveBack(CacheRowBatch* batch) {
    {
        const std::lock_guard lock(m_mutex);
        m_spare.push_back(batch);
    }
    m_changed.notify_all();
}

void BatchHandOver::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_changed.notify_all();
}

} // namespace lindquay

/*
 * Holds the test pause in one atomic that every thread reads.
 */
#include "platform/WalkPause.h"

#include <atomic>

namespace lindquay {
namespace {

// Null means pauseInWalk does nothing.
std::atomic<WalkPause> g_pause{nullptr};

} // namespace

void setWalkPause(WalkPause pause) {
    g_pause.store(pause, std::memory_order_release);
}

void pauseInWalk() {
    if (const WalkPause pause = g_pause.load(std::memory_order_acquire)) {
        pause();
    }
}

} // namespace lindquay

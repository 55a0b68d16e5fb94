#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace lindquay {
namespace {

// A few nice steps: a woken window thread then preempts the worker at once, while a worker
// alone on a core still runs at full speed.
constexpr int kNiceSteps = 5;

} // namespace

void lowerThisThreadsPriority() {
    // On Linux a nice value belongs to the thread whose id is given, not to the whole process.
    const auto thread = static_cast<id_t>(gettid());
    const int current = getpriority(PRIO_PROCESS, thread);
    setpriority(PRIO_PROCESS, thread, current + kNiceSteps);
}

} // namespace lindquay

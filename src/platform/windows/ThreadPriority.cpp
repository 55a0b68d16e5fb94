/*
 * Lowers the calling thread to below-normal priority; the result is ignored.
 */
#include "platform/ThreadPriority.h"

#include <windows.h>

namespace lindquay {

void lowerThisThreadsPriority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

} // namespace lindquay

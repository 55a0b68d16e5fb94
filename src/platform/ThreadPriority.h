#pragma once

namespace lindquay {

// Puts the calling thread a step below the program's other threads in the host's scheduling,
// for workers that may keep every core busy for seconds (the list's load): when the window's
// thread, or a system service it waits on, wakes to answer input, it gets a core first, and the
// workers still take whatever time is left. A host that refuses leaves the thread as it was.
void lowerThisThreadsPriority();

} // namespace lindquay

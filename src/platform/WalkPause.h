#pragma once

namespace lindquay {

// A seam for tests of what happens when a folder leaves the mirror while an entry is being
// made: the host calls the pause, when one is set, each time it has opened a folder on an
// entry's way and before it makes anything inside that folder. Set it before the work starts
// and clear it after; the program never sets it.
using WalkPause = void (*)();
void setWalkPause(WalkPause pause);

// Calls the pause, if any.
void pauseInWalk();

} // namespace lindquay

#pragma once

#include "platform/Console.h"

#include <string>
#include <vector>

namespace lindquay {

// What lindquay-mirror's exit code says.
inline constexpr int kMirrorComplete = 0;
// Some rows were not made (counted); the rest is done.
inline constexpr int kMirrorIncomplete = 1;
// Nothing was done: a wrong call, no database or no table, a mirror that can't be opened,
// another run at work on the same mirror.
inline constexpr int kMirrorNotRun = 2;
// Stopped by the user: the files under way were made, the record is the last complete run's.
inline constexpr int kMirrorInterrupted = 130;

using MirrorSurroundings = CommandSurroundings;

// Runs lindquay-mirror with its arguments (UTF-8, the program's name left out) and answers its
// exit code.
int runMirrorCommand(const std::vector<std::string>& arguments,
                     const MirrorSurroundings& surroundings);

} // namespace lindquay

#pragma once

#include "app/ProgramParts.h"

#include <functional>
#include <string_view>

namespace lindquay {

// What every program start does before its first window: finds the run directory and makes it
// the current directory, so that relative paths (the mirror root) resolve there even when the
// program was started from elsewhere (a failure is not reported), and names the tree-drawing
// program `treeProgramFile` beside the program file. `endProcess` ends the process at once.
ProgramParts::Setup setUpRun(std::string_view treeProgramFile,
                             std::function<void(int exitCode)> endProcess);

} // namespace lindquay

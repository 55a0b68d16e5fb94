#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// Where the program runs, as main() finds it; a test gives its own.
struct MirrorSurroundings {
    // The program file's folder as a program text; nothing when it can't be named.
    std::optional<std::string> runDirectory;
    // UTF-8 texts: the help and the dry run's list on standard output, the rest on standard
    // error.
    std::function<void(std::string_view)> sayOnStandardOutput;
    std::function<void(std::string_view)> sayOnStandardError;
    // The progress line is shown only on a terminal.
    bool standardErrorIsTerminal = false;
    // True once the user asked the program to stop; nothing when it can't be asked to.
    std::function<bool()> stopRequested;
};

// Runs lindquay-mirror with its arguments (UTF-8, the program's name left out) and answers its
// exit code.
int runMirrorCommand(const std::vector<std::string>& arguments,
                     const MirrorSurroundings& surroundings);

} // namespace lindquay

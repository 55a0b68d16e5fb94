#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

// What lindquay-export's exit code says.
inline constexpr int kExportComplete = 0;
// Written, but rows were written with U+FFFD or left out; the counts went to standard error.
inline constexpr int kExportIncomplete = 1;
// A wrong call, a database that could not be read, or an output that could not be written:
// an output file is left as it was.
inline constexpr int kExportFailed = 2;
// Stopped by the user (Ctrl-C, the terminal closed, a termination signal) before the list was
// complete: an output file is left as it was. 128 + SIGINT, as shells report Ctrl-C.
inline constexpr int kExportInterrupted = 130;

// Where the program runs, as main() finds it; a test gives its own.
struct ExportSurroundings {
    // The program file's folder as a program text; nothing when it can't be named, and then
    // nothing is read or written beside the program.
    std::optional<std::string> runDirectory;
    // Where --out - writes, in binary mode.
    std::FILE* standardOutput = nullptr;
    // UTF-8 texts for the user: the help on standard output, messages and the progress line on
    // standard error.
    std::function<void(std::string_view)> showHelp;
    std::function<void(std::string_view)> sayOnStandardError;
    // The progress line is shown only on a terminal.
    bool standardErrorIsTerminal = false;
    // Asked while the list is written: true once the user asked the program to stop. Nothing
    // when it can't be asked to.
    std::function<bool()> stopRequested;
};

// Runs lindquay-export with its arguments (host texts, the program's name left out) and answers
// its exit code.
int runExportCommand(const std::vector<std::string>& arguments,
                     const ExportSurroundings& surroundings);

} // namespace lindquay

#pragma once

#include "platform/Console.h"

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

// Where the program runs, as main() finds it; a test gives its own. --out - writes to
// `standardOutput`, in binary mode.
struct ExportSurroundings : CommandSurroundings {
    std::FILE* standardOutput = stdout;
};

// Runs lindquay-export with its arguments (host texts, the program's name left out) and answers
// its exit code.
int runExportCommand(const std::vector<std::string>& arguments,
                     const ExportSurroundings& surroundings);
// The same on the host's surroundings, --out - writing to the program's standard output.
int runExportProgram(const std::vector<std::string>& arguments,
                     const CommandSurroundings& surroundings);

} // namespace lindquay

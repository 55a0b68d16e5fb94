// lindquay-export [--format efu|csv|jsonl|paths] [--db <file>] [--out <file>|-]: writes every
// entry of the cache database as a file list; --help says the rest. The work is done by
// runExportCommand; this file gives it the host's arguments, run directory and console
// (platform/Console.h). Ctrl-C, a closed terminal or a termination signal ask the command to
// stop, so that it removes its unfinished file rather than leave it beside the list.
#include "export/ExportCommand.h"
#include "platform/Console.h"
#include "platform/RunDirectory.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    using namespace lindquay;
    openConsole();
    const std::optional<std::vector<std::string>> arguments = consoleArguments(argc, argv);
    if (!arguments) {
        writeToConsole(ConsoleStream::kError, "lindquay-export: an argument is no text\n");
        return kExportFailed;
    }
    ExportSurroundings surroundings;
    surroundings.runDirectory = programFolder();
    surroundings.standardOutput = stdout;
    surroundings.showHelp = [](std::string_view text) {
        writeToConsole(ConsoleStream::kOutput, text);
    };
    surroundings.sayOnStandardError = [](std::string_view text) {
        writeToConsole(ConsoleStream::kError, text);
    };
    surroundings.standardErrorIsTerminal = consoleIsTerminal(ConsoleStream::kError);
    stopOnRequest();
    surroundings.stopRequested = stopRequested;
    return runExportCommand(*arguments, surroundings);
}

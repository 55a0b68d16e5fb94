// lindquay-mirror [--follow] [--dry-run] [--quiet] [--db <file>]: makes the mirror beside the
// program from the cache database, and with --follow removes what the cache no longer lists;
// --help says the rest. The work is done by runMirrorCommand; this file gives it the host's
// arguments, run directory and console (platform/Console.h). Ctrl-C, a closed terminal or a
// termination signal ask it to stop between rows.
#include "mirror/command/MirrorCommand.h"
#include "platform/Console.h"
#include "platform/RunDirectory.h"

int main(int argc, char* argv[]) {
    using namespace lindquay;
    openConsole();
    const std::optional<std::vector<std::string>> arguments = consoleArguments(argc, argv);
    if (!arguments) {
        writeToConsole(ConsoleStream::kError, "lindquay-mirror: an argument is no text\n");
        return kMirrorNotRun;
    }
    MirrorSurroundings surroundings;
    surroundings.runDirectory = programFolder();
    surroundings.sayOnStandardOutput = [](std::string_view text) {
        writeToConsole(ConsoleStream::kOutput, text);
    };
    surroundings.sayOnStandardError = [](std::string_view text) {
        writeToConsole(ConsoleStream::kError, text);
    };
    surroundings.standardErrorIsTerminal = consoleIsTerminal(ConsoleStream::kError);
    stopOnRequest();
    surroundings.stopRequested = stopRequested;
    return runMirrorCommand(*arguments, surroundings);
}

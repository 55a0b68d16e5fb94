/*
 * Builds the host's CommandSurroundings and runs a companion program's whole main(): prepare the
 * console, convert the arguments, then call the command.
 */
#include "platform/Console.h"

#include "platform/RunDirectory.h"

namespace lindquay {

CommandSurroundings hostSurroundings() {
    CommandSurroundings surroundings;
    surroundings.runDirectory = programFolder();
    surroundings.sayOnStandardOutput = [](std::string_view text) {
        writeToConsole(ConsoleStream::kOutput, text);
    };
    surroundings.sayOnStandardError = [](std::string_view text) {
        writeToConsole(ConsoleStream::kError, text);
    };
    surroundings.standardErrorIsTerminal = consoleIsTerminal(ConsoleStream::kError);
    // Stop requests are caught from here on, before the command can ask about them.
    stopOnRequest();
    surroundings.stopRequested = stopRequested;
    return surroundings;
}

int runConsoleProgram(int argc, char** argv, std::string_view programName, int wrongArguments,
                      const std::function<int(const std::vector<std::string>&,
                                              const CommandSurroundings&)>& command) {
    openConsole();
    const std::optional<std::vector<std::string>> arguments = consoleArguments(argc, argv);
    if (!arguments) {
        writeToConsole(ConsoleStream::kError,
                       std::string(programName) + ": an argument is no text\n");
        return wrongArguments;
    }
    // hostSurroundings runs only once the arguments are valid, so a wrong call never installs stop
    // handling.
    return command(*arguments, hostSurroundings());
}

} // namespace lindquay

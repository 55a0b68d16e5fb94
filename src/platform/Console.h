#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a companion program run from a terminal, a script or a scheduler meets on its host: its
// arguments, its standard output and error, requests to stop, and the form of the text files it
// writes for the user's tools. One contract for every such program, each host's part in its
// own folder.
namespace lindquay {

enum class ConsoleStream { kOutput, kError };

// The line end the host's own tools expect in a text file: CR LF on Windows (every version of
// Notepad ends a line there, the older ones nowhere else), LF elsewhere.
extern const std::string_view kHostLineEnd;
// What a UTF-8 text file starts with so that the host's tools read it as UTF-8: the byte-order
// mark on Windows (Notepad before Windows 10 1903 reads a file without it in the ANSI code
// page), nothing elsewhere.
extern const std::string_view kHostTextFileStart;

// Prepares the process for the console: standard output and error pass their bytes unchanged
// (no CR put before an LF on Windows). Call first.
void openConsole();

// The program's arguments as UTF-8 texts, its own name left out; nothing when one of them is
// no text (an argument list in UTF-16 with a lone surrogate, say). On Windows they are read in
// UTF-16 from the system, as a narrow argument list loses every name the ANSI code page lacks.
std::optional<std::vector<std::string>> consoleArguments(int argc, char** argv);

// Writes the UTF-8 text at once: to a Windows console as UTF-16, which shows every name
// whatever the console's code page; to a file, a pipe or a Linux terminal as its bytes.
void writeToConsole(ConsoleStream stream, std::string_view utf8);

// Whether the stream is a terminal (a console window on Windows), where a progress line that
// redraws itself is shown.
bool consoleIsTerminal(ConsoleStream stream);

// From now on Ctrl-C, a closed terminal or console, and a termination signal ask the program
// to stop instead of ending it: it finishes what it is doing and leaves its files whole. A
// signal the program was started with ignored (nohup's SIGHUP) stays ignored.
void stopOnRequest();
// Whether the program was asked to stop; safe from any thread.
bool stopRequested();

// Where a companion program runs, as its main() finds it; a test gives its own.
struct CommandSurroundings {
    // The program file's folder as a program text; nothing when it can't be named.
    std::optional<std::string> runDirectory;
    // UTF-8 texts for the user: on standard output (the help, lists), on standard error
    // (messages, the progress line, the summary).
    std::function<void(std::string_view)> sayOnStandardOutput;
    std::function<void(std::string_view)> sayOnStandardError;
    // A progress line is shown only on a terminal.
    bool standardErrorIsTerminal = false;
    // True once the user asked the program to stop; nothing when it can't be asked to.
    std::function<bool()> stopRequested;
};

// The host's own: the program's folder and its console, with stop requests taken from now on.
CommandSurroundings hostSurroundings();

// The whole main() of a companion program: prepares the console, reads the arguments (a wrong
// one is said on standard error and ends the program with `wrongArguments`), and runs the
// command with the host's surroundings.
int runConsoleProgram(
    int argc, char** argv, std::string_view programName, int wrongArguments,
    const std::function<int(const std::vector<std::string>&, const CommandSurroundings&)>& command);

} // namespace lindquay

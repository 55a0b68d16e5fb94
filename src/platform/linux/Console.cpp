/*
 * Wires the program's console to standard output and error on Linux, where lines end in a newline
 * and text files need no start marker. Each write is flushed at once. stopOnRequest turns SIGINT,
 * SIGTERM and SIGHUP into a flag that stopRequested reads.
 */
#include "platform/Console.h"

#include <csignal>
#include <cstdio>
#include <signal.h>
#include <unistd.h>

namespace lindquay {

const std::string_view kHostLineEnd = "\n";
const std::string_view kHostTextFileStart = "";

namespace {

// Set only by the handler; sig_atomic_t keeps the write whole.
volatile std::sig_atomic_t stopAsked = 0;

void askToStop(int) {
    stopAsked = 1;
}

std::FILE* fileOf(ConsoleStream stream) {
    return stream == ConsoleStream::kOutput ? stdout : stderr;
}

} // namespace

void openConsole() {}

std::optional<std::vector<std::string>> consoleArguments(int argc, char** argv) {
    // With no arguments at all the list is empty; otherwise the program's own name is dropped.
    if (argc < 1) {
        return std::vector<std::string>();
    }
    return std::vector<std::string>(argv + 1, argv + argc);
}

void writeToConsole(ConsoleStream stream, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), fileOf(stream));
    std::fflush(fileOf(stream));
}

bool consoleIsTerminal(ConsoleStream stream) {
    return isatty(stream == ConsoleStream::kOutput ? STDOUT_FILENO : STDERR_FILENO) != 0;
}

void stopOnRequest() {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction inherited {};
        // A signal the process inherited as ignored stays ignored.
        if (sigaction(signalNumber, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction request {};
        request.sa_handler = askToStop;
        // Calls under way go on: the program looks for the request between its steps.
        request.sa_flags = SA_RESTART;
        sigemptyset(&request.sa_mask);
        sigaction(signalNumber, &request, nullptr);
    }
}

bool stopRequested() {
    return stopAsked != 0;
}

} // namespace lindquay

// lindquay-export [--format efu|csv|jsonl|paths] [--db <file>] [--out <file>|-]: writes every
// entry of the cache database as a file list; --help says the rest. The work is done by
// runExportCommand; this file gives it the host's arguments, run directory and standard streams.
// On Windows the arguments are read in UTF-16 (a narrow argument list loses every name the ANSI
// code page lacks), and texts for the user go to a console as UTF-16, which shows every name
// whatever the console's code page; into a file or a pipe they go as UTF-8, as the list does.
// Ctrl-C, a closed terminal or a termination signal ask the command to stop, so that it removes
// its unfinished file rather than leave it beside the list.
#include "export/ExportCommand.h"
#include "platform/RunDirectory.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "text/Utf16.h"

#include <fcntl.h>
#include <io.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace {

enum class Stream { kOutput, kError };

std::FILE* fileOf(Stream stream) {
    return stream == Stream::kOutput ? stdout : stderr;
}

#ifdef _WIN32
void writeText(Stream stream, std::string_view utf8) {
    const HANDLE handle =
        GetStdHandle(stream == Stream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    const std::optional<std::wstring> wide = lindquay::utf8ToUtf16(utf8);
    if (wide && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(fileOf(stream));
        DWORD written = 0;
        WriteConsoleW(handle, wide->data(), static_cast<DWORD>(wide->size()), &written, nullptr);
        return;
    }
    std::fwrite(utf8.data(), 1, utf8.size(), fileOf(stream));
    std::fflush(fileOf(stream));
}

bool standardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

volatile LONG stopAsked = 0;

BOOL WINAPI askToStop(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    InterlockedExchange(&stopAsked, 1);
    if (event == CTRL_CLOSE_EVENT) {
        // Windows ends the process as soon as this returns: it waits here for the command to
        // remove its file and return, which ends the process (or for Windows' own time limit).
        Sleep(INFINITE);
    }
    return TRUE;
}

void stopOnRequest() {
    SetConsoleCtrlHandler(askToStop, TRUE);
}

bool stopRequested() {
    return InterlockedCompareExchange(&stopAsked, 0, 0) != 0;
}
#else
void writeText(Stream stream, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), fileOf(stream));
    std::fflush(fileOf(stream));
}

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

volatile std::sig_atomic_t stopAsked = 0;

void askToStop(int) {
    stopAsked = 1;
}

// A signal the program was started with ignored (nohup's SIGHUP) stays ignored.
void stopOnRequest() {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction inherited {};
        if (sigaction(signalNumber, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction request {};
        request.sa_handler = askToStop;
        // Calls under way go on: the row loop sees the request between rows.
        request.sa_flags = SA_RESTART;
        sigemptyset(&request.sa_mask);
        sigaction(signalNumber, &request, nullptr);
    }
}

bool stopRequested() {
    return stopAsked != 0;
}
#endif

int run(const std::vector<std::string>& arguments) {
    lindquay::ExportSurroundings surroundings;
    surroundings.runDirectory = lindquay::programFolder();
    surroundings.standardOutput = stdout;
    surroundings.showHelp = [](std::string_view text) { writeText(Stream::kOutput, text); };
    surroundings.sayOnStandardError = [](std::string_view text) {
        writeText(Stream::kError, text);
    };
    surroundings.standardErrorIsTerminal = standardErrorIsTerminal();
    stopOnRequest();
    surroundings.stopRequested = stopRequested;
    return lindquay::runExportCommand(arguments, surroundings);
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
    // The list's line ends are its own: standard output passes its bytes unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::optional<std::string> argument = lindquay::utf16ToUtf8(argv[i]);
        if (!argument) {
            std::fprintf(stderr, "lindquay-export: argument %d is no UTF-16 text\n", i);
            return lindquay::kExportFailed;
        }
        arguments.push_back(std::move(*argument));
    }
    return run(arguments);
}
#else
int main(int argc, char* argv[]) {
    return run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif

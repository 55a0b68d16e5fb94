/*
 * Connects the program to the Windows console. It sets binary output, reads the arguments from the
 * wide command line as UTF-8, writes UTF-8 text to a console through its wide call (or as raw
 * bytes when redirected), and records Ctrl+C, Ctrl+Break and close events in one flag that the
 * program polls.
 */
#include "platform/Console.h"

#include "text/Utf16.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace lindquay {

const std::string_view kHostLineEnd = "\r\n";
const std::string_view kHostTextFileStart = "\xEF\xBB\xBF";

namespace {

// Set by the handler on the system's control thread; read only through stopRequested.
volatile LONG stopAsked = 0;

BOOL WINAPI askToStop(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        // FALSE passes events this handler does not take on to the next handler.
        return FALSE;
    }
    InterlockedExchange(&stopAsked, 1);
    if (event == CTRL_CLOSE_EVENT) {
        // Windows ends the process as soon as this returns: it waits here for the program to
        // finish its step and return, which ends the process (or for Windows' own time limit).
        Sleep(INFINITE);
    }
    return TRUE;
}

std::FILE* fileOf(ConsoleStream stream) {
    return stream == ConsoleStream::kOutput ? stdout : stderr;
}

HANDLE handleOf(ConsoleStream stream) {
    return GetStdHandle(stream == ConsoleStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

} // namespace

void openConsole() {
    // Binary mode makes the C runtime write bytes as given, without turning '\n' into "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// argc and argv are ignored: the wide command line keeps characters that the narrow one would
// lose. Index 0, the program, is skipped. One argument that fails to convert makes the whole
// result empty.
std::optional<std::vector<std::string>> consoleArguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> arguments(std::in_place);
    for (int i = 1; i < count && arguments; ++i) {
        std::optional<std::string> argument = utf16ToUtf8(wide[i]);
        if (argument) {
            arguments->push_back(std::move(*argument));
        } else {
            arguments.reset();
        }
    }
    LocalFree(wide);
    return arguments;
}

void writeToConsole(ConsoleStream stream, std::string_view utf8) {
    const HANDLE handle = handleOf(stream);
    DWORD mode = 0;
    const std::optional<std::wstring> wide = utf8ToUtf16(utf8);
    // GetConsoleMode succeeds only on a real console. Buffered stdio output is flushed first so
    // that it appears before this text.
    if (wide && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(fileOf(stream));
        DWORD written = 0;
        WriteConsoleW(handle, wide->data(), static_cast<DWORD>(wide->size()), &written, nullptr);
        return;
    }
    // Redirected output gets the UTF-8 bytes unchanged.
    std::fwrite(utf8.data(), 1, utf8.size(), fileOf(stream));
    std::fflush(fileOf(stream));
}

bool consoleIsTerminal(ConsoleStream stream) {
    return _isatty(_fileno(fileOf(stream))) != 0;
}

void stopOnRequest() {
    SetConsoleCtrlHandler(askToStop, TRUE);
}

bool stopRequested() {
    // Comparing with 0 and exchanging 0 reads the flag atomically without changing it.
    return InterlockedCompareExchange(&stopAsked, 0, 0) != 0;
}

} // namespace lindquay

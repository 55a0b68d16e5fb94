// Times another Windows program from its start to its end (CreateProcessW and a wait, as the
// program itself would start one), with its peak working set; with --nothing it starts itself
// doing nothing, which is what a process start costs under this system.
//
// usage: bench_windows_launch.exe PROGRAM [ARGUMENTS...] | --nothing
#include "BenchClock.h"
#include "WideArguments.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// One argument quoted for the command line, as CommandLineToArgvW reads it back.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring result = L"\"";
    int backslashes = 0;
    for (wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(
            static_cast<std::size_t>(character == L'"' ? 2 * backslashes + 1 : backslashes), L'\\');
        backslashes = 0;
        result += character;
    }
    result.append(static_cast<std::size_t>(2 * backslashes), L'\\');
    return result + L"\"";
}

} // namespace

int main() {
    using namespace lindquay;
    std::vector<std::wstring> arguments = bench::wideArguments();
    if (arguments.size() == 2 && arguments[1] == L"--nothing-child") {
        return 0;
    }
    if (arguments.size() < 2) {
        std::fprintf(stderr,
                     "usage: bench_windows_launch.exe PROGRAM [ARGUMENTS...] | --nothing\n");
        return 2;
    }
    if (arguments[1] == L"--nothing") {
        arguments[1] = arguments[0];
        arguments.push_back(L"--nothing-child");
    }
    std::wstring commandLine;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        commandLine += (i > 1 ? L" " : L"") + quoted(arguments[i]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    const double start = bench::secondsNow();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &child)) {
        std::fprintf(stderr, "cannot start the program (error %lu)\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    const double seconds = bench::secondsNow() - start;
    DWORD exitCode = 0;
    GetExitCodeProcess(child.hProcess, &exitCode);
    std::printf("run_s %.3f peak_mib %.1f exit %lu\n", seconds, bench::peakMib(child.hProcess),
                exitCode);
    std::fflush(stdout);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return 0;
}

// How long the program's window keeps a message waiting while the list loads, measured from
// another process as a system checks that a window answers: the program is started as a user
// starts it, its read button is clicked (a posted BM_CLICK, as a click arrives), and from then
// until the report box shows, a WM_NULL is sent to the main window every few milliseconds with
// SendMessageTimeoutW, each answer timed. Prints the idle answer before the click and the
// longest, 99th percentile and median answer during the load, then ends the program.
//
// usage: bench_windows_gap.exe PROGRAM   (the program's folder holds the cache file)
#include "BenchClock.h"
#include "WideArguments.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kMainCaption[] = L"Lindquay_Ostrel";
constexpr wchar_t kReportBoxCaption[] = L"信息：";
constexpr wchar_t kReadButtonCaption[] = L"读取百度云数据库";
constexpr UINT kAnswerTimeoutMs = 30000;
constexpr DWORD kPingIntervalMs = 5;

// A top-level window of the process with that caption, waiting up to `seconds` for it.
HWND windowOf(DWORD process, const wchar_t* caption, double seconds) {
    const double until = lindquay::bench::secondsNow() + seconds;
    do {
        for (HWND found = FindWindowExW(nullptr, nullptr, nullptr, caption); found != nullptr;
             found = FindWindowExW(nullptr, found, nullptr, caption)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner == process) {
                return found;
            }
        }
        Sleep(10);
    } while (lindquay::bench::secondsNow() < until);
    return nullptr;
}

HWND childWithCaption(HWND parent, const wchar_t* caption) {
    struct Search {
        const wchar_t* caption;
        HWND found = nullptr;
    } search{caption};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t text[64] = {};
            GetWindowTextW(child, text, 64);
            if (std::wstring(text) == search->caption) {
                search->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Milliseconds until the window has answered a WM_NULL; the timeout when it never did.
double answerMs(HWND window) {
    const double sent = lindquay::bench::secondsNow();
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &result) == 0) {
        return kAnswerTimeoutMs;
    }
    return (lindquay::bench::secondsNow() - sent) * 1000.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main() {
    using namespace lindquay;
    const std::vector<std::wstring> arguments = bench::wideArguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: bench_windows_gap.exe PROGRAM\n");
        return 2;
    }
    std::wstring commandLine = L"\"" + arguments[1] + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION program{};
    if (!CreateProcessW(arguments[1].c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &program)) {
        std::fprintf(stderr, "the program did not start (%lu)\n", GetLastError());
        return 1;
    }
    const auto end = [&](int code) {
        TerminateProcess(program.hProcess, 0);
        WaitForSingleObject(program.hProcess, 10000);
        return code;
    };
    // The window is found before its controls are made: both are waited for.
    HWND main = nullptr;
    HWND readButton = nullptr;
    for (const double until = bench::secondsNow() + 60;
         readButton == nullptr && bench::secondsNow() < until; Sleep(10)) {
        main = windowOf(program.dwProcessId, kMainCaption, 0);
        readButton = main != nullptr ? childWithCaption(main, kReadButtonCaption) : nullptr;
    }
    if (readButton == nullptr) {
        std::fprintf(stderr, "no main window with its read button\n");
        return end(1);
    }
    Sleep(500);
    std::vector<double> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(answerMs(main));
        Sleep(kPingIntervalMs);
    }

    PostMessageW(readButton, BM_CLICK, 0, 0);
    const double clicked = bench::secondsNow();
    std::vector<double> answers;
    while (windowOf(program.dwProcessId, kReportBoxCaption, 0) == nullptr) {
        if (bench::secondsNow() - clicked > 900) {
            std::fprintf(stderr, "no report box after 15 minutes\n");
            return end(1);
        }
        answers.push_back(answerMs(main));
        Sleep(kPingIntervalMs);
    }
    const double loadSeconds = bench::secondsNow() - clicked;
    std::vector<double> sorted = answers;
    std::sort(sorted.begin(), sorted.end());
    const auto percentile = [&](double share) {
        return sorted.empty() ? 0.0
                              : sorted[std::min(sorted.size() - 1,
                                                static_cast<std::size_t>(sorted.size() * share))];
    };
    std::printf("load_s %.2f pings %zu longest_ms %.1f p99_ms %.1f median_ms %.1f idle_median_ms "
                "%.2f\n",
                loadSeconds, answers.size(), sorted.empty() ? 0.0 : sorted.back(), percentile(0.99),
                median(answers), median(idle));
    std::fflush(stdout);
    return end(0);
}

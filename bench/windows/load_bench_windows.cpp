// The file list's load in the real Win32 window, in process: the click on 按钮4 (BM_CLICK, as
// the button's own click arrives) until the report box is activated, the CPU time the process
// used meanwhile, and the peak working set after it. Then the virtual list view with every row in
// it: scrolling to the end, selecting the last row, one repaint, each until painted (UpdateWindow),
// the median of five. Prints one line of figures; bench/windows/yardstick.sh runs it beside the
// floor.
//
// usage: bench_windows_load.exe CACHE_FILE
#include "BenchClock.h"
#include "ListedWindow.h"
#include "ReportBoxWatch.h"
#include "WideArguments.h"
#include "text/Utf16.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace lindquay;

// Milliseconds that `step` takes until the list has painted what it asked for; the median of
// five, each after `prepare` (untimed).
double paintedMs(HWND list, const std::function<void()>& prepare,
                 const std::function<void()>& step) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        prepare();
        UpdateWindow(list);
        const double start = bench::secondsNow();
        step();
        UpdateWindow(list);
        times.push_back((bench::secondsNow() - start) * 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    const std::vector<std::wstring> arguments = bench::wideArguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: bench_windows_load.exe CACHE_FILE\n");
        return 2;
    }
    const std::optional<std::string> cacheFile = utf16ToGb18030(arguments[1]);
    if (!cacheFile) {
        return 2;
    }
    bench::ListedWindow window(*cacheFile);
    // Let the window draw itself before the click, as a user would see it.
    for (int i = 0; i < 20; ++i) {
        window.processEvents(5);
    }
    const double windowMib = bench::peakMib();
    bench::ReportBoxWatch boxes;
    const double cpuBefore = bench::processCpuSeconds();
    const double clicked = bench::secondsNow();
    SendMessageW(window.control("按钮4"), BM_CLICK, 0, 0);
    const double loadCpuSeconds = bench::processCpuSeconds() - cpuBefore;
    if (boxes.boxesSeen() != 1) {
        std::fprintf(stderr, "expected one report box, saw %d\n", boxes.boxesSeen());
        return 1;
    }
    const double loadSeconds = boxes.lastBoxAt() - clicked;
    const double loadMib = bench::peakMib();

    HWND list = window.control("超级列表框_员工信息");
    const int rows = ListView_GetItemCount(list);
    const int last = rows - 1;
    SetFocus(list);
    const double scrollMs = paintedMs(
        list, [&] { ListView_EnsureVisible(list, 0, FALSE); },
        [&] { ListView_EnsureVisible(list, last, FALSE); });
    const double selectMs = paintedMs(
        list,
        [&] {
            ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
        },
        [&] {
            ListView_SetItemState(list, last, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
        });
    // The two halves of a selection, apart: which of them costs more as the list grows.
    const double selectedOnlyMs = paintedMs(
        list, [&] { ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED); },
        [&] { ListView_SetItemState(list, last, LVIS_SELECTED, LVIS_SELECTED); });
    const double focusOnlyMs = paintedMs(
        list, [&] { ListView_SetItemState(list, 0, LVIS_FOCUSED, LVIS_FOCUSED); },
        [&] { ListView_SetItemState(list, last, LVIS_FOCUSED, LVIS_FOCUSED); });
    const double repaintMs = paintedMs(
        list, [] {}, [&] { InvalidateRect(list, nullptr, TRUE); });
    const bool lastShown = ListView_GetTopIndex(list) + ListView_GetCountPerPage(list) >= last;

    std::printf("rows %d load_s %.3f load_cpu_s %.3f peak_mib %.1f window_mib %.1f scroll_ms %.2f "
                "select_ms "
                "%.2f selected_only_ms %.2f focus_only_ms %.2f repaint_ms %.2f last_shown %d "
                "selected %d box \"%s\"\n",
                rows, loadSeconds, loadCpuSeconds, loadMib, windowMib, scrollMs, selectMs,
                selectedOnlyMs, focusOnlyMs, repaintMs, lastShown ? 1 : 0,
                window.ui().selectedRow(), boxes.lastCaption().c_str());
    std::fflush(stdout);
    // The rows are freed by the process's end, as the program's are.
    std::_Exit(0);
}

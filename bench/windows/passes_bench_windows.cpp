// What one of the load's event passes costs in the Win32 window under this system, apart from
// reading the cache: rows are appended to the real window's list in batches of the size a 15 ms
// reading slice gives, as the file list does, in three ways, each from an empty list:
//   shown:  each batch appended (the list view told the new count), then the events processed;
//   hidden: the same with the window hidden, so nothing is drawn;
//   quiet:  the same with the window shown, and the events processed once at the end.
// Prints the milliseconds per batch of each. A diagnosis of the load, not one of its figures.
//
// usage: bench_windows_passes.exe [ROWS=1000000] [BATCH=4000]
#include "BenchClock.h"
#include "ListedWindow.h"
#include "WideArguments.h"
#include "text/Encoding.h"
#include "ui/ListRow.h"
#include "ui/win32/LayoutWindow.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace lindquay;

std::vector<ListRow> batchFrom(int first, int count) {
    std::vector<ListRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    const std::string folder = utf8ToGb18030("\\资料\\照片 2020\\").value();
    for (int i = first; i < first + count; ++i) {
        rows.push_back({std::to_string(i + 1), folder,
                        utf8ToGb18030("文件 " + std::to_string(i) + ".jpg").value(),
                        std::to_string(1000 + i)});
    }
    return rows;
}

enum class Way { Shown, Hidden, Quiet };

double msPerBatch(bench::ListedWindow& window, Way way, int rows, int batch) {
    HWND main = window.ui().windowHandle(WindowId::Main);
    ShowWindow(main, way == Way::Hidden ? SW_HIDE : SW_SHOW);
    window.ui().clearRows();
    for (int i = 0; i < 10; ++i) {
        window.processEvents(5);
    }
    double total = 0.0;
    int batches = 0;
    for (int first = 0; first < rows; first += batch) {
        std::vector<ListRow> next = batchFrom(first, batch);
        const double start = bench::secondsNow();
        window.ui().appendRows(std::move(next));
        if (way != Way::Quiet) {
            window.ui().processEvents();
        }
        total += bench::secondsNow() - start;
        ++batches;
    }
    const double start = bench::secondsNow();
    window.ui().processEvents();
    total += bench::secondsNow() - start;
    return total * 1000.0 / batches;
}

} // namespace

int main() {
    const std::vector<std::wstring> arguments = bench::wideArguments();
    const int rows = arguments.size() > 1 ? _wtoi(arguments[1].c_str()) : 1'000'000;
    const int batch = arguments.size() > 2 ? _wtoi(arguments[2].c_str()) : 4000;
    bench::ListedWindow window("");
    const double shown = msPerBatch(window, Way::Shown, rows, batch);
    const double hidden = msPerBatch(window, Way::Hidden, rows, batch);
    const double quiet = msPerBatch(window, Way::Quiet, rows, batch);
    std::printf("rows %d batch %d shown_ms_per_batch %.2f hidden_ms_per_batch %.2f "
                "quiet_ms_per_batch %.2f\n",
                rows, batch, shown, hidden, quiet);
    std::fflush(stdout);
    std::_Exit(0);
}

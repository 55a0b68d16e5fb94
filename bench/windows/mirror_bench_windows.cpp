// The mirror in the real Win32 window, in process: the list is loaded from the cache (click on
// 按钮4, report box answered; not timed), then the click on 按钮1 starts the program's own
// MirrorWorkers, timed until the worker gives 按钮1 back. Prints one line of figures;
// bench/windows/yardstick.sh runs it beside mirror_limit on the same cache and file system.
//
// usage: bench_windows_mirror.exe CACHE_FILE MIRROR_ROOT
#include "BenchClock.h"
#include "ListedWindow.h"
#include "ReportBoxWatch.h"
#include "WideArguments.h"
#include "mirror/MirrorWorkers.h"
#include "text/Utf16.h"
#include "ui/ControlNames.h"
#include "ui/win32/LayoutWindow.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main() {
    using namespace lindquay;
    const std::vector<std::wstring> arguments = bench::wideArguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: bench_windows_mirror.exe CACHE_FILE MIRROR_ROOT\n");
        return 2;
    }
    const std::optional<std::string> cacheFile = utf16ToGb18030(arguments[1]);
    const std::optional<std::string> mirrorRoot = utf16ToGb18030(arguments[2]);
    if (!cacheFile || !mirrorRoot) {
        return 2;
    }
    bench::ListedWindow window(*cacheFile);
    MirrorWorkers workers(window.ui(), *mirrorRoot);
    window.bindClick("按钮1", [&] { workers.onMirrorButtonClicked(); });
    {
        bench::ReportBoxWatch boxes;
        SendMessageW(window.control("按钮4"), BM_CLICK, 0, 0);
    }
    window.ui().setEnabled(controls::kMirrorButton, true);
    HWND button = window.control("按钮1");
    const double clicked = bench::secondsNow();
    SendMessageW(button, BM_CLICK, 0, 0);
    int passes = 0;
    while (!IsWindowEnabled(button)) {
        window.processEvents(50);
        ++passes;
    }
    const double seconds = bench::secondsNow() - clicked;
    const std::wstring progress = [&] {
        wchar_t text[64] = {};
        GetWindowTextW(window.control("标签2"), text, 64);
        return std::wstring(text);
    }();
    const std::wstring failedNote = window.ui().window(WindowId::Main)->statusBar()->text(2);
    std::printf("rows %d mirror_s %.3f event_passes %d progress %s failed_note \"%s\"\n",
                window.ui().rowCount(), seconds, passes,
                utf16ToUtf8(progress).value_or("?").c_str(),
                utf16ToUtf8(failedNote).value_or("?").c_str());
    std::fflush(stdout);
    std::_Exit(0);
}

// The Windows program: a GUI program without a console.
#include "app/win32/Win32Program.h"
#include "app/RunSetup.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The drop target of the record editor registers with OLE.
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_TAB_CLASSES |
                                                        ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    // The process ends at once on every way out, so that worker threads still running cannot
    // race the destructors of what they use; the exit code is 0 whatever happened.
    lindquay::Win32Program program(lindquay::setUpRun(
        "lindquay-tree.exe", [](int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }));
    program.start();
    program.run();
    program.shutdown();
    OleUninitialize();
    ExitProcess(0);
}

// The Windows program: a GUI program without a console.
#include "app/win32/Win32Program.h"
#include "platform/HostPath.h"
#include "platform/RunDirectory.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The drop target of the record editor registers with OLE.
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_TAB_CLASSES |
                                                        ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    const std::optional<std::string> runDirectory = lindquay::programFolder();
    // Relative paths (the mirror root) resolve against the run directory from here on, even
    // when the program was started from elsewhere. A failure is not reported.
    if (runDirectory) {
        lindquay::setCurrentDirectory(*runDirectory);
    }

    // The process ends at once on every way out, so that worker threads still running cannot
    // race the destructors of what they use; the exit code is 0 whatever happened.
    const std::string treeProgram =
        lindquay::toHostPath(runDirectory.value_or(".")).value_or(".") + "\\lindquay-tree.exe";
    lindquay::Win32Program program(
        {runDirectory, [](int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); },
         treeProgram});
    program.start();
    program.run();
    program.shutdown();
    OleUninitialize();
    ExitProcess(0);
}

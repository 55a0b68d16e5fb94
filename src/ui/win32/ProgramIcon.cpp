/*
 * Loads the program file's icon resource at the system's big and small icon sizes and sets each on
 * the window.
 */
#include "ui/win32/ProgramIcon.h"

#include <utility>

namespace lindquay {
namespace {

constexpr int kProgramIconResource = 1;

} // namespace

void showProgramIcon(HWND window) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const auto& [which, metric] :
         {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        const int size = GetSystemMetrics(metric);
        // Without the resource LoadImageW gives null, and that size is left unset.
        if (HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON,
                                     size, size, LR_DEFAULTCOLOR)) {
            SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
        }
    }
}

} // namespace lindquay

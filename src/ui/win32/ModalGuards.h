#pragma once

#include <windows.h>

#include <vector>

namespace lindquay {

// What holds while a modal box is shown. A box without an owner may leave no window active
// when it closes: the window that was active before gets the activation and its focused control
// back, so that the keyboard (Esc, Tab) goes on working there. A box of the program's own also
// keeps the program's windows from taking input meanwhile, as a task-modal message box does, so
// that no handler runs again underneath it. Main thread only.
class ModalGuards {
public:
    // For a box that holds the program's windows by itself.
    ModalGuards();
    // For a box of the program's own: the windows given are disabled while it shows.
    explicit ModalGuards(const std::vector<HWND>& programWindows);
    ~ModalGuards();
    ModalGuards(const ModalGuards&) = delete;
    ModalGuards& operator=(const ModalGuards&) = delete;

private:
    void restoreActiveWindow() const;

    HWND m_active = GetActiveWindow();
    HWND m_focus = GetFocus();
    std::vector<HWND> m_disabled;
};

} // namespace lindquay

/*
 * Disables the given windows that were enabled at construction and re-enables only those at
 * destruction, skipping any destroyed meanwhile. The active window and the focus are taken by
 * member initialisers when the guard is made and given back last.
 */
#include "ui/win32/ModalGuards.h"

namespace lindquay {

ModalGuards::ModalGuards() = default;

ModalGuards::ModalGuards(const std::vector<HWND>& programWindows) {
    for (HWND window : programWindows) {
        if (IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            m_disabled.push_back(window);
        }
    }
}

ModalGuards::~ModalGuards() {
    for (HWND window : m_disabled) {
        if (IsWindow(window)) {
            EnableWindow(window, TRUE);
        }
    }
    restoreActiveWindow();
}

void ModalGuards::restoreActiveWindow() const {
    if (m_active == nullptr || !IsWindow(m_active) || !IsWindowVisible(m_active)) {
        return;
    }
    SetForegroundWindow(m_active);
    SetActiveWindow(m_active);
    // The focus goes back only to a control still inside the window just activated.
    if (m_focus != nullptr && IsWindow(m_focus) && GetAncestor(m_focus, GA_ROOT) == m_active) {
        SetFocus(m_focus);
    }
}

} // namespace lindquay

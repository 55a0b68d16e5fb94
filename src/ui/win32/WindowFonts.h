#pragma once

#include "ui/WindowTable.h"

#include <windows.h>

namespace lindquay {

// The fonts of a window's controls at one density: the system's dialog font for every control
// but the tabs, which show SimSun 12 pixels high at 96 dots per inch (normal weight, GB2312).
// Owns both; a control must be given other fonts before these go. Main thread only.
class WindowFonts {
public:
    explicit WindowFonts(UINT dpi);
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    HFONT fontOf(ControlKind kind) const;
    HFONT windowFont() const { return m_text; }

private:
    HFONT m_text = nullptr;
    HFONT m_tabs = nullptr;
};

} // namespace lindquay

#pragma once

#include "ui/WindowTable.h"

#include <windows.h>

#include <span>
#include <string>

namespace lindquay {

// The status bar along the bottom of a window's client area, in the parts of the window table,
// each showing its initial text until it is set. Main thread only.
class StatusBar {
public:
    StatusBar(HWND window, int id, std::span<const StatusPartLayout> parts);
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    HWND handle() const { return m_bar; }
    // Places the parts' edges for the window's dots per inch and aligns the bar to the bottom of
    // the client area; the texts stay.
    void applyDpi(UINT dpi);
    // No part n: nothing happens.
    void setText(int part, const std::wstring& text);
    // Empty for no part n.
    std::wstring text(int part) const;

private:
    bool hasPart(int part) const;

    HWND m_bar = nullptr;
    std::span<const StatusPartLayout> m_parts;
};

// The text part n of a status bar control shows now.
std::wstring statusPartText(HWND bar, int part);

} // namespace lindquay

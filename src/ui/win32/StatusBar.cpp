/*
 * Wraps a common-controls status bar whose parts come from a layout span. The constructor creates
 * the control, places the part edges at layout density and writes each part's initial text.
 * applyDpi moves the edges later. setText and text ignore part numbers outside the span, while
 * statusPartText reads any bar directly.
 */
#include "ui/win32/StatusBar.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <vector>

namespace lindquay {

StatusBar::StatusBar(HWND window, int id, std::span<const StatusPartLayout> parts)
    : m_parts(parts) {
    // Without a size grip: the window's frame is fixed.
    m_bar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    applyDpi(kLayoutDpi);
    for (std::size_t part = 0; part < m_parts.size(); ++part) {
        setText(static_cast<int>(part), wideFromUtf8(m_parts[part].initialText));
    }
}

void StatusBar::applyDpi(UINT dpi) {
    std::vector<int> edges;
    for (const StatusPartLayout& part : m_parts) {
        // A negative edge becomes -1, which SB_SETPARTS takes as reaching the right end of the
        // bar.
        edges.push_back(part.rightEdge < 0 ? -1 : scaledToDpi(part.rightEdge, dpi));
    }
    SendMessageW(m_bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    // The bar aligns itself to the bottom of the client area.
    SendMessageW(m_bar, WM_SIZE, 0, 0);
}

bool StatusBar::hasPart(int part) const {
    return part >= 0 && part < static_cast<int>(m_parts.size());
}

void StatusBar::setText(int part, const std::wstring& text) {
    if (hasPart(part)) {
        SendMessageW(m_bar, SB_SETTEXTW, static_cast<WPARAM>(part),
                     reinterpret_cast<LPARAM>(text.c_str()));
    }
}

std::wstring StatusBar::text(int part) const {
    return hasPart(part) ? statusPartText(m_bar, part) : std::wstring();
}

std::wstring statusPartText(HWND bar, int part) {
    // SB_GETTEXTLENGTHW gives the length in its low word. The buffer holds one more character for
    // the terminator, which is trimmed after the read.
    const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0));
    std::wstring text(length + 1u, L'\0');
    SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

} // namespace lindquay

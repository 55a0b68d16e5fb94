/*
 * Creates and owns a window's two fonts at one dpi, handing out the tab font for tab controls and
 * the dialog font for all other controls.
 */
#include "ui/win32/WindowFonts.h"

#include "ui/win32/Dpi.h"

namespace lindquay {
namespace {

HFONT dialogFontFor(UINT dpi) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    // The stock font's height is given at system dpi, so it is rescaled: with a system dpi of 96,
    // a height of -11 becomes -22 at 192.
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(systemDpi()));
    return CreateFontIndirectW(&font);
}

HFONT tabFontFor(UINT dpi) {
    return CreateFontW(-scaledToDpi(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"SimSun");
}

} // namespace

WindowFonts::WindowFonts(UINT dpi) : m_text(dialogFontFor(dpi)), m_tabs(tabFontFor(dpi)) {}

WindowFonts::~WindowFonts() {
    DeleteObject(m_text);
    DeleteObject(m_tabs);
}

HFONT WindowFonts::fontOf(ControlKind kind) const {
    return kind == ControlKind::TabControl ? m_tabs : m_text;
}

} // namespace lindquay

/*
 * Keeps the page captions, and their visibility in TabPages. The tab items are rebuilt from
 * scratch whenever visibility changes, so a tab's index counts only the pages that show.
 */
#include "ui/win32/TabControl.h"

#include <commctrl.h>

namespace lindquay {

TabControl::TabControl(HWND parent, int id, std::wstring pageCaption)
    : m_captions{std::move(pageCaption)}, m_pages(static_cast<int>(m_captions.size())) {
    m_tabs = CreateWindowExW(WS_EX_CONTROLPARENT, WC_TABCONTROLW, L"",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0,
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    drawTabs();
}

void TabControl::setPageVisible(int page, bool visible) {
    if (m_pages.setVisible(page, visible)) {
        drawTabs();
    }
}

void TabControl::drawTabs() {
    TabCtrl_DeleteAllItems(m_tabs);
    int index = 0;
    for (int page = 0; page < m_pages.count(); ++page) {
        if (!m_pages.isVisible(page)) {
            continue;
        }
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = m_captions[static_cast<std::size_t>(page)].data();
        SendMessageW(m_tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                     reinterpret_cast<LPARAM>(&item));
    }
    // Every rebuild selects the first tab, dropping any earlier selection.
    TabCtrl_SetCurSel(m_tabs, 0);
}

} // namespace lindquay

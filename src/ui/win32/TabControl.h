#pragma once

#include "ui/TabPages.h"

#include <windows.h>

#include <string>
#include <vector>

namespace lindquay {

// The tab control: draws the tabs of the pages that show, the first selected. It holds one
// page, captioned with the control's text. Main thread only.
class TabControl {
public:
    TabControl(HWND parent, int id, std::wstring pageCaption);
    TabControl(const TabControl&) = delete;
    TabControl& operator=(const TabControl&) = delete;

    HWND handle() const { return m_tabs; }
    // No page n, or hiding the last page showing: nothing changes.
    void setPageVisible(int page, bool visible);

private:
    void drawTabs();

    HWND m_tabs = nullptr;
    std::vector<std::wstring> m_captions; // by page
    TabPages m_pages;
};

} // namespace lindquay

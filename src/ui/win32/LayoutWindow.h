#pragma once

#include "ui/win32/Dpi.h"
#include "ui/win32/WindowLayout.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

class ReportList;
class RowStore;

// A top-level window built from a layout: every control is made at its place scaled to the
// monitor's dots per inch, and is found by its layout name. The window has no logic of its
// own: it raises clicks, menu commands and close requests to whoever made it.
// Main thread only.
class LayoutWindow {
public:
    struct Events {
        // A push button was clicked; its layout name.
        std::function<void(std::string_view name)> clicked;
        // A command of the hidden menus was chosen; its caption.
        std::function<void(std::string_view caption)> menuCommand;
        // Asked on every request to close (close button, Esc, Alt+F4, the system menu, the
        // end of the session); true lets the window go. Without it the window goes.
        std::function<bool()> canClose;
        // The window is gone; this object no longer has a handle.
        std::function<void()> destroyed;
    };

    // Creates the window hidden; `rows` feeds a report list when the layout has one.
    LayoutWindow(const WindowLayout& layout, const RowStore* rows, Events events);
    ~LayoutWindow();
    LayoutWindow(const LayoutWindow&) = delete;
    LayoutWindow& operator=(const LayoutWindow&) = delete;

    // Null once the window is gone.
    HWND handle() const { return m_window; }
    // The control with this layout name, the window itself for the empty name; null when none.
    HWND control(std::string_view name) const;
    ReportList* reportList() const { return m_reportList.get(); }
    UINT dpi() const { return m_dpi; }

    // Shows the window centred on its monitor and brings it to the front.
    void showCentred();
    void bringToFront();
    // The caption of the window, a button, a label or a status bar part (状态条1_n).
    void setCaption(std::string_view name, const std::wstring& text);
    void setStatusText(int part, const std::wstring& text);
    std::wstring statusText(int part) const;
    // Shows or hides page n of the tab control; no page n: nothing changes. Hiding the last
    // visible page is refused.
    void setTabPageVisible(int page, bool visible);
    // The command identifier of a hidden menu's item, 0 when no item has that caption.
    int menuCommandId(std::string_view caption) const;

private:
    struct TabPage {
        std::wstring caption;
        bool visible = true;
    };

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(WPARAM wParam, LPARAM lParam);
    LRESULT onNotify(const NMHDR& header);
    LRESULT onStaticColour(HDC dc, HWND control);
    void createControls(const RowStore* rows);
    HWND createControl(const ControlLayout& entry, int id, const RowStore* rows);
    void createMenus();
    void applyLayout(UINT dpi);
    void showTabPages();

    const WindowLayout& m_layout;
    Events m_events;
    HWND m_window = nullptr;
    UINT m_dpi = kLayoutDpi;
    HFONT m_font = nullptr;
    HFONT m_tabFont = nullptr;
    std::map<std::string, HWND, std::less<>> m_controls;
    std::map<HWND, const ControlLayout*> m_layoutOf;
    std::vector<std::string_view> m_controlNames; // by identifier minus kFirstControlId
    std::unique_ptr<ReportList> m_reportList;
    HWND m_statusBar = nullptr;
    HWND m_tabControl = nullptr;
    std::vector<TabPage> m_tabPages;
    std::vector<HMENU> m_menus;
    std::vector<std::string_view> m_menuCaptions; // by identifier minus kFirstMenuId
};

} // namespace lindquay

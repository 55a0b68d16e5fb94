#pragma once

#include "ui/WindowEvents.h"
#include "ui/WindowTable.h"
#include "ui/win32/ControlFactory.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/FileDropTarget.h"
#include "ui/win32/HiddenMenus.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace lindquay {

class RowStore;
class WindowFonts;

// A top-level window built from the window table: its frame at the layout's outer size, its
// caption and icon, and every control made by the factory at its place, all scaled to the
// monitor's dots per inch and laid out again when the window moves to a monitor of another
// density. Controls are found by their names in the table. The window has no logic of its
// own: it raises clicks, menu commands and close requests to whoever made it. Main thread only.
class LayoutWindow {
public:
    struct Events : WindowEvents {
        // The window is gone; this object no longer has a handle.
        std::function<void()> destroyed;
    };

    // Creates the window hidden; `rows` feeds a report list when the layout has one.
    LayoutWindow(const WindowLayout& layout, const RowStore* rows, Events events);
    ~LayoutWindow();
    LayoutWindow(const LayoutWindow&) = delete;
    LayoutWindow& operator=(const LayoutWindow&) = delete;

    // The object of a program window that is still open, null for any other window.
    static LayoutWindow* of(HWND window);

    // Null once the window is gone.
    HWND handle() const { return m_window; }
    // The control with this name, the window itself for the empty name; null when none.
    HWND control(std::string_view name) const;
    ReportList* reportList() const { return m_objects.reportList.get(); }
    StatusBar* statusBar() const { return m_objects.statusBar.get(); }
    TabControl* tabControl() const { return m_objects.tabControl.get(); }
    const HiddenMenus& menus() const { return m_menus; }
    UINT dpi() const { return m_dpi; }

    void showCentred();
    void bringToFront();
    // The caption of the window, a button, a label or a status bar part (状态条1_n).
    void setCaption(std::string_view name, const std::wstring& text);
    // Makes the window a drop area for files; false when it is one already or can't be one.
    bool acceptDroppedFiles(FileDropTarget::GotFiles gotFiles);
    // What OLE calls while files are dragged over the window; null when it is no drop area.
    IDropTarget* dropTarget() const { return m_dropTarget; }

    // The dialog keys of the window, taken before the control with the focus sees them: Esc
    // closes the window like its close button, whichever control has the focus (a multi-line
    // edit box would keep it for itself); Tab moves the focus; Enter starts a new line in a
    // multi-line edit box and does nothing elsewhere. True when the message was taken.
    bool handleDialogKey(MSG& message);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(WPARAM wParam, LPARAM lParam);
    LRESULT onNotify(const NMHDR& header);
    LRESULT onStaticColour(HDC dc, HWND control);
    bool mayClose();
    void onDestroy();
    void createControls(const RowStore* rows);
    void applyLayout(UINT dpi);

    const WindowLayout& m_layout;
    Events m_events;
    HWND m_window = nullptr;
    UINT m_dpi = kLayoutDpi;
    std::unique_ptr<WindowFonts> m_fonts;
    std::map<std::string, HWND, std::less<>> m_controls;
    std::map<HWND, ControlKind> m_kindOf;
    ControlObjects m_objects;
    HiddenMenus m_menus;
    IDropTarget* m_dropTarget = nullptr;
};

} // namespace lindquay

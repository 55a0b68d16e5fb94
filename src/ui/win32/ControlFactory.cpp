#include "ui/win32/ControlFactory.h"

#include "ui/win32/WideText.h"

#include <commctrl.h>

namespace lindquay {
namespace {

// A control's children report to it rather than to the window: it passes their commands,
// notifications and colour requests on to the window, which handles them.
LRESULT CALLBACK forwardToWindow(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return SendMessageW(GetAncestor(control, GA_ROOT), message, wParam, lParam);
    default:
        return DefSubclassProc(control, message, wParam, lParam);
    }
}

// A group box draws only its frame and title; one that holds controls fills its inside with
// its background brush, so that nothing of what lay there before shows through.
LRESULT CALLBACK fillGroupInside(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR background) {
    if (message != WM_ERASEBKGND) {
        return DefSubclassProc(group, message, wParam, lParam);
    }
    RECT inside{};
    GetClientRect(group, &inside);
    FillRect(reinterpret_cast<HDC>(wParam), &inside, reinterpret_cast<HBRUSH>(background));
    return 1;
}

HWND makeChild(DWORD extendedStyle, const wchar_t* windowClass, const std::wstring& text,
               DWORD style, HWND parent, int id) {
    return CreateWindowExW(extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                           0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

HWND makeEdit(const std::wstring& text, DWORD style, HWND parent, int id) {
    HWND edit = makeChild(WS_EX_CLIENTEDGE, WC_EDITW, text, WS_TABSTOP | style, parent, id);
    // No length limit: a drop of many long paths must arrive whole.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    return edit;
}

HWND makeGroupBox(const std::wstring& text, bool white, HWND parent, int id) {
    HWND group = makeChild(WS_EX_CONTROLPARENT, WC_BUTTONW, text, BS_GROUPBOX, parent, id);
    const HBRUSH background =
        white ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : GetSysColorBrush(COLOR_BTNFACE);
    SetWindowSubclass(group, &forwardToWindow, 0, 0);
    SetWindowSubclass(group, &fillGroupInside, 0, reinterpret_cast<DWORD_PTR>(background));
    return group;
}

} // namespace

ControlFactory::ControlFactory(const WindowLayout& window, const RowStore* rows,
                               ControlObjects& objects)
    : m_window(window), m_rows(rows), m_objects(objects) {}

HWND ControlFactory::make(const ControlLayout& control, HWND parent, int id) const {
    HWND made = makeWindow(control, parent, id);
    if (made != nullptr && control.kind != ControlKind::ReportList &&
        control.kind != ControlKind::StatusBar) {
        EnableWindow(made, control.enabled ? TRUE : FALSE);
    }
    return made;
}

HWND ControlFactory::makeWindow(const ControlLayout& control, HWND parent, int id) const {
    const std::wstring text = wideFromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::Button:
        return makeChild(0, WC_BUTTONW, text, WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER,
                         parent, id);
    case ControlKind::Label:
    case ControlKind::RedLabel:
    case ControlKind::NameLabel:
        // A caption wider than its label is cut at the label's edge rather than wrapped onto a
        // line below that the label's height hides.
        return makeChild(0, WC_STATICW, text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, parent, id);
    case ControlKind::Edit:
        return makeEdit(text, ES_AUTOHSCROLL, parent, id);
    case ControlKind::MultiLineEdit:
        return makeEdit(text, WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, parent,
                        id);
    case ControlKind::GroupBox:
    case ControlKind::WhiteGroupBox:
        return makeGroupBox(text, control.kind == ControlKind::WhiteGroupBox, parent, id);
    case ControlKind::TabControl:
        m_objects.tabControl = std::make_unique<TabControl>(parent, id, text);
        SetWindowSubclass(m_objects.tabControl->handle(), &forwardToWindow, 0, 0);
        return m_objects.tabControl->handle();
    case ControlKind::ReportList:
        m_objects.reportList =
            std::make_unique<ReportList>(parent, id, *m_rows, m_window.listColumns);
        SetWindowTextW(m_objects.reportList->handle(), text.c_str());
        return m_objects.reportList->handle();
    case ControlKind::StatusBar:
        // Made last, so it lies below the buttons and labels it meets at their bottom edge.
        m_objects.statusBar = std::make_unique<StatusBar>(parent, id, m_window.statusParts);
        return m_objects.statusBar->handle();
    }
    return nullptr;
}

} // namespace lindquay

/*
 * Builds a top-level window from a window table and drives it. The window is made at the system
 * density, and its controls are made in table order with identifiers from 100. The whole layout is
 * then scaled for the window's own monitor, and again on each density change. The procedure
 * reaches the object through the window's user data. It turns menu commands into captions and
 * button clicks into control names, and asks canClose before any close.
 */
#include "ui/win32/LayoutWindow.h"

#include "ui/win32/ProgramIcon.h"
#include "ui/win32/SpokenNames.h"
#include "ui/win32/WideText.h"
#include "ui/win32/WindowCentring.h"
#include "ui/win32/WindowFonts.h"

#include <commctrl.h>

namespace lindquay {
namespace {

constexpr wchar_t kWindowClass[] = L"LindquayWindow";
constexpr int kFirstControlId = 100;
constexpr int kFirstMenuId = 1000;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

ATOM windowClass() {
    // The static registers the class once per process. Its atom also lets of() tell this class's
    // windows from others before it trusts their user data.
    static const ATOM registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW; // replaced per window once it exists
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass);
    }();
    return registered;
}

DWORD frameStyleOf(const WindowLayout& layout) {
    // A fixed frame: no resizing, no maximize button.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    return layout.minimizeButton ? style | WS_MINIMIZEBOX : style;
}

bool isMultiLineEdit(HWND control) {
    // Sixteen characters hold "Edit"; a longer class name is cut short and so can't match.
    wchar_t className[16] = {};
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    return lstrcmpiW(className, WC_EDITW) == 0 &&
           (GetWindowLongPtrW(control, GWL_STYLE) & ES_MULTILINE) != 0;
}

// Sets the colours of a label or a group box and answers the brush of its background: white
// for the group box that holds the list, the button face for the others (red text for a red
// label). Null for a control that the system colours.
HBRUSH colourStatic(HDC dc, ControlKind kind) {
    if (kind == ControlKind::WhiteGroupBox) {
        SetBkColor(dc, kWhite);
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    if (kind != ControlKind::Label && kind != ControlKind::RedLabel &&
        kind != ControlKind::GroupBox) {
        return nullptr;
    }
    SetTextColor(dc, kind == ControlKind::RedLabel ? kRed : kBlack);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace

LayoutWindow::LayoutWindow(const WindowLayout& layout, const RowStore* rows, Events events)
    : m_layout(layout), m_events(std::move(events)), m_menus(layout.menus, kFirstMenuId) {
    // The window's own density is known only once it exists, so it is made at the system's size
    // and laid out again at the end. At 144 dpi a 400-pixel width becomes 600.
    const UINT systemDpi = dpiOfWindow(nullptr);
    m_window =
        CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_APPWINDOW, MAKEINTATOM(windowClass()),
                        wideFromUtf8(layout.caption).c_str(), frameStyleOf(layout), 0, 0,
                        scaledToDpi(layout.width, systemDpi), scaledToDpi(layout.height, systemDpi),
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // User data is set before the procedure, so the procedure's first message already finds the
    // object; messages during creation went to DefWindowProcW.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProcedure));
    if (layout.programIcon) {
        showProgramIcon(m_window);
    }
    createControls(rows);
    applyLayout(dpiOfWindow(m_window));
}

LayoutWindow::~LayoutWindow() {
    if (m_window != nullptr) {
        // Going without asking: the events no longer reach whoever owned this object.
        m_events = {};
        DestroyWindow(m_window);
    }
}

LayoutWindow* LayoutWindow::of(HWND window) {
    // A window of another class holds other user data, so null is answered rather than a foreign
    // pointer.
    if (window == nullptr || GetClassLongPtrW(window, GCW_ATOM) != windowClass()) {
        return nullptr;
    }
    return reinterpret_cast<LayoutWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND LayoutWindow::control(std::string_view name) const {
    // An empty name answers the window itself; an unknown name answers null.
    if (name.empty()) {
        return m_window;
    }
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

void LayoutWindow::createControls(const RowStore* rows) {
    const ControlFactory factory(m_layout, rows, m_objects);
    int id = kFirstControlId;
    for (const ControlLayout& entry : m_layout.controls) {
        // Parents are looked up among the controls already made, so a parent's entry must come
        // before its children's. Each identifier is 100 plus the entry's index, which onCommand
        // relies on.
        HWND parent = entry.parent.empty() ? m_window : control(entry.parent);
        HWND made = factory.make(entry, parent, id++);
        // emplace keeps the first control of a repeated name.
        m_controls.emplace(std::string(entry.name), made);
        m_kindOf.emplace(made, entry.kind);
        giveSpokenName(made, entry, m_layout.statusParts);
    }
}

void LayoutWindow::applyLayout(UINT dpi) {
    m_dpi = dpi;
    // The fonts in use go only once every control has the new ones.
    auto fonts = std::make_unique<WindowFonts>(dpi);
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->windowFont()), FALSE);
    SetWindowPos(m_window, nullptr, 0, 0, scaledToDpi(m_layout.width, dpi),
                 scaledToDpi(m_layout.height, dpi), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const ControlLayout& entry : m_layout.controls) {
        HWND made = control(entry.name);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->fontOf(entry.kind)), FALSE);
        if (entry.kind == ControlKind::StatusBar) {
            continue; // it places itself
        }
        SetWindowPos(made, nullptr, scaledToDpi(entry.left, dpi), scaledToDpi(entry.top, dpi),
                     scaledToDpi(entry.width, dpi), scaledToDpi(entry.height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The status bar and the list are told the density after their fonts and places are set.
    if (StatusBar* bar = statusBar()) {
        bar->applyDpi(dpi);
    }
    if (ReportList* list = reportList()) {
        list->applyDpi(dpi);
    }
    m_fonts = std::move(fonts);
    InvalidateRect(m_window, nullptr, TRUE);
}

void LayoutWindow::showCentred() {
    lindquay::showCentred(m_window);
}

void LayoutWindow::bringToFront() {
    // A minimised window is restored first; bringing it forward alone would leave it minimised.
    if (IsIconic(m_window)) {
        ShowWindow(m_window, SW_RESTORE);
    }
    SetForegroundWindow(m_window);
    BringWindowToTop(m_window);
}

void LayoutWindow::setCaption(std::string_view name, const std::wstring& text) {
    // A status part's name wins over a control's name; a name that is neither is ignored.
    if (const int part = statusPartOf(name); part >= 0) {
        if (StatusBar* bar = statusBar()) {
            bar->setText(part, text);
        }
        return;
    }
    if (HWND target = control(name)) {
        SetWindowTextW(target, text.c_str());
    }
}

bool LayoutWindow::acceptDroppedFiles(FileDropTarget::GotFiles gotFiles) {
    // One target per window: a second call changes nothing and answers false.
    if (m_dropTarget != nullptr) {
        return false;
    }
    m_dropTarget = FileDropTarget::registerOn(m_window, std::move(gotFiles));
    return m_dropTarget != nullptr;
}

bool LayoutWindow::handleDialogKey(MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        // Escape goes through WM_CLOSE, so canClose still decides.
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    }
    // Enter is consumed everywhere except in a multi-line edit. There, false lets the key be
    // dispatched, so it types a new line.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        // No button is the default one, and a focused button is pressed with Space.
        return !isMultiLineEdit(message.hwnd);
    }
    // Tab and the other dialog keys move the focus as in a dialog; true means the message is
    // consumed and must not be dispatched.
    return IsDialogMessageW(m_window, &message) != FALSE;
}

LRESULT CALLBACK LayoutWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    // User data is zero after onDestroy, so later messages get default handling.
    auto* self = reinterpret_cast<LayoutWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT LayoutWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        onCommand(wParam, lParam);
        return 0;
    case WM_NOTIFY:
        return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORSTATIC:
        return onStaticColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CLOSE:
        // Because WM_CLOSE is not passed to DefWindowProcW, canClose can keep the window open.
        if (mayClose()) {
            DestroyWindow(m_window);
        }
        return 0;
    case WM_QUERYENDSESSION:
        // Cancel refuses the log-off or shut-down.
        return mayClose() ? TRUE : FALSE;
    case WM_DPICHANGED: {
        // HIWORD holds the vertical density. applyLayout sets the size itself, so only the
        // suggested position is taken.
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        applyLayout(HIWORD(wParam));
        SetWindowPos(m_window, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

bool LayoutWindow::mayClose() {
    // No canClose callback means closing is allowed.
    return !m_events.canClose || m_events.canClose();
}

void LayoutWindow::onDestroy() {
    if (m_dropTarget != nullptr) {
        // The registration is revoked while the handle is still valid, which releases OLE's
        // reference to the target.
        RevokeDragDrop(m_window);
        m_dropTarget = nullptr;
    }
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    // A null handle keeps the destructor from destroying the window a second time.
    m_window = nullptr;
    m_objects.reportList.reset();
    // The callback is moved out, so it runs at most once and lives on even if it deletes this
    // object.
    if (auto destroyed = std::move(m_events.destroyed)) {
        destroyed();
    }
}

void LayoutWindow::onCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // A menu command has no control handle and notification code 0. Accelerators (code 1) and
    // other handle-less commands fail both tests and are ignored.
    if (lParam == 0 && HIWORD(wParam) == 0) {
        const std::string_view caption = m_menus.captionOf(id);
        // A copy: the handler may close this window, and a nested event pass may even make
        // it afresh, deleting this object while the call runs.
        if (const auto menuCommand = m_events.menuCommand; !caption.empty() && menuCommand) {
            menuCommand(caption);
        }
        return;
    }
    // Control 102 is table entry 2; an identifier below 100 fails the checks that follow.
    const auto index = static_cast<std::size_t>(id - kFirstControlId);
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED && id >= kFirstControlId &&
        index < m_layout.controls.size() && m_layout.controls[index].kind == ControlKind::Button &&
        m_events.clicked) {
        const auto clicked = m_events.clicked; // a copy, as for the menu commands
        clicked(m_layout.controls[index].name);
    }
}

LRESULT LayoutWindow::onNotify(const NMHDR& header) {
    ReportList* list = reportList();
    // The list asks for each cell it shows with LVN_GETDISPINFOW and gets the answer written into
    // the notification, hence the const_cast.
    if (list != nullptr && header.hwndFrom == list->handle() && header.code == LVN_GETDISPINFOW) {
        auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
        list->fillDisplayInfo(info);
    }
    return 0;
}

LRESULT LayoutWindow::onStaticColour(HDC dc, HWND control) {
    const auto found = m_kindOf.find(control);
    // Controls this window did not make, and kinds that colourStatic leaves alone, get the default
    // colouring.
    if (const HBRUSH brush = found != m_kindOf.end() ? colourStatic(dc, found->second) : nullptr) {
        return reinterpret_cast<LRESULT>(brush);
    }
    return DefWindowProcW(m_window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
}

} // namespace lindquay

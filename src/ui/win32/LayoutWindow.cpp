#include "ui/win32/LayoutWindow.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/NamedAccessible.h"
#include "ui/win32/ReportList.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

namespace lindquay {
namespace {

constexpr wchar_t kWindowClass[] = L"LindquayWindow";
constexpr int kFirstControlId = 100;
constexpr int kFirstMenuId = 1000;
constexpr int kProgramIconResource = 1;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

void registerWindowClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW; // replaced per window once it exists
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// Tab controls and group boxes hold controls of their own; those report to their parent, so
// the parent passes their commands, notifications and colour requests on to the window. A group
// box draws only its frame and title: the one holding controls fills its inside with its
// background (`background` a brush, or null for the tab control, which draws its own).
LRESULT CALLBACK forwardToWindow(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR background) {
    switch (message) {
    case WM_ERASEBKGND:
        if (background != 0) {
            RECT inside{};
            GetClientRect(control, &inside);
            FillRect(reinterpret_cast<HDC>(wParam), &inside, reinterpret_cast<HBRUSH>(background));
            return 1;
        }
        return DefSubclassProc(control, message, wParam, lParam);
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

bool isLabel(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::RedLabel;
}

// The text a label shows now.
std::wstring textOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return text;
}

// A label showing a value is spoken as its name followed by the value it shows now; any
// other control by its name alone.
void giveSpokenName(HWND control, const ControlLayout& entry) {
    const bool followedByText = isLabel(entry.kind);
    NamedAccessible::giveName(
        control, [control, followedByText, name = wideFromUtf8(entry.spokenName)] {
            const std::wstring text = followedByText ? textOf(control) : std::wstring();
            return text.empty() ? name : name + L' ' + text;
        });
}

bool isGroupBox(ControlKind kind) {
    return kind == ControlKind::GroupBox || kind == ControlKind::WhiteGroupBox;
}

HFONT guiFontFor(UINT dpi) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(systemDpi()));
    return CreateFontIndirectW(&font);
}

// The tabs' font: SimSun, 12 pixels high at 96 dots per inch, normal weight, GB2312.
HFONT tabFontFor(UINT dpi) {
    return CreateFontW(-scaledToDpi(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"SimSun");
}

} // namespace

LayoutWindow::LayoutWindow(const WindowLayout& layout, const RowStore* rows, Events events)
    : m_layout(layout), m_events(std::move(events)) {
    registerWindowClass();
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (layout.minimizeButton) {
        style |= WS_MINIMIZEBOX;
    }
    const UINT systemDpi = dpiOfWindow(nullptr);
    m_window = CreateWindowExW(
        WS_EX_CONTROLPARENT | WS_EX_APPWINDOW, kWindowClass, wideFromUtf8(layout.caption).c_str(),
        style, 0, 0, scaledToDpi(layout.width, systemDpi), scaledToDpi(layout.height, systemDpi),
        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProcedure));
    if (layout.programIcon) {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        for (const auto& [which, metric] :
             {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
            const int size = GetSystemMetrics(metric);
            if (HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconResource),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR)) {
                SendMessageW(m_window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
            }
        }
    }
    createControls(rows);
    createMenus();
    applyLayout(dpiOfWindow(m_window));
}

LayoutWindow::~LayoutWindow() {
    if (m_window != nullptr) {
        // Going without asking: the events no longer reach whoever owned this object.
        m_events = {};
        DestroyWindow(m_window);
    }
    for (HMENU menu : m_menus) {
        DestroyMenu(menu);
    }
    DeleteObject(m_font);
    DeleteObject(m_tabFont);
}

HWND LayoutWindow::control(std::string_view name) const {
    if (name.empty()) {
        return m_window;
    }
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

void LayoutWindow::createControls(const RowStore* rows) {
    int id = kFirstControlId;
    for (const ControlLayout& entry : m_layout.controls) {
        HWND made = createControl(entry, id, rows);
        m_controls.emplace(std::string(entry.name), made);
        m_layoutOf.emplace(made, &entry);
        m_controlNames.push_back(entry.name);
        if (entry.kind != ControlKind::ReportList && entry.kind != ControlKind::StatusBar) {
            EnableWindow(made, entry.enabled ? TRUE : FALSE);
        }
        if (!entry.spokenName.empty()) {
            giveSpokenName(made, entry);
        }
        ++id;
    }
}

HWND LayoutWindow::createControl(const ControlLayout& entry, int id, const RowStore* rows) {
    HWND parent = entry.parent.empty() ? m_window : control(entry.parent);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    auto* menuId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    const std::wstring text = wideFromUtf8(entry.text);
    const auto make = [&](DWORD extendedStyle, const wchar_t* windowClass, const wchar_t* caption,
                          DWORD style) {
        return CreateWindowExW(extendedStyle, windowClass, caption, WS_CHILD | WS_VISIBLE | style,
                               0, 0, 0, 0, parent, menuId, instance, nullptr);
    };
    switch (entry.kind) {
    case ControlKind::Button:
        return make(0, WC_BUTTONW, text.c_str(),
                    WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER);
    case ControlKind::Label:
    case ControlKind::RedLabel:
    case ControlKind::NameLabel:
        // A caption wider than its label is cut at the label's edge rather than wrapped onto a
        // line below that the label's height hides.
        return make(0, WC_STATICW, text.c_str(), SS_LEFTNOWORDWRAP | SS_NOPREFIX);
    case ControlKind::Edit: {
        HWND edit = make(WS_EX_CLIENTEDGE, WC_EDITW, text.c_str(), WS_TABSTOP | ES_AUTOHSCROLL);
        // No length limit: a drop of many long paths must arrive whole.
        SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
        return edit;
    }
    case ControlKind::MultiLineEdit: {
        HWND edit = make(WS_EX_CLIENTEDGE, WC_EDITW, text.c_str(),
                         WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL);
        SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
        return edit;
    }
    case ControlKind::GroupBox:
    case ControlKind::WhiteGroupBox: {
        HWND group = make(WS_EX_CONTROLPARENT, WC_BUTTONW, text.c_str(), BS_GROUPBOX);
        const HBRUSH background = entry.kind == ControlKind::WhiteGroupBox
                                      ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                      : GetSysColorBrush(COLOR_BTNFACE);
        SetWindowSubclass(group, &forwardToWindow, 0, reinterpret_cast<DWORD_PTR>(background));
        return group;
    }
    case ControlKind::TabControl: {
        m_tabControl = make(WS_EX_CONTROLPARENT, WC_TABCONTROLW, L"", WS_CLIPSIBLINGS | WS_TABSTOP);
        SetWindowSubclass(m_tabControl, &forwardToWindow, 0, 0);
        m_tabPages.push_back({text, true});
        showTabPages();
        return m_tabControl;
    }
    case ControlKind::ReportList: {
        m_reportList = std::make_unique<ReportList>(parent, id, *rows);
        SetWindowTextW(m_reportList->handle(), text.c_str());
        return m_reportList->handle();
    }
    case ControlKind::StatusBar: {
        // Made last, so it lies below the buttons and labels it meets at their bottom edge.
        m_statusBar = make(0, STATUSCLASSNAMEW, L"", 0);
        return m_statusBar;
    }
    }
    return nullptr;
}

void LayoutWindow::createMenus() {
    // The menus are made but never attached: the window shows none of their commands, yet
    // every command exists and is bound.
    for (const MenuLayout& menuLayout : m_layout.menus) {
        HMENU menu = CreatePopupMenu();
        for (std::string_view item : menuLayout.items) {
            if (item.empty()) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const int id = kFirstMenuId + static_cast<int>(m_menuCaptions.size());
            m_menuCaptions.push_back(item);
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), wideFromUtf8(item).c_str());
        }
        m_menus.push_back(menu);
    }
}

int LayoutWindow::menuCommandId(std::string_view caption) const {
    for (std::size_t i = 0; i < m_menuCaptions.size(); ++i) {
        if (m_menuCaptions[i] == caption) {
            return kFirstMenuId + static_cast<int>(i);
        }
    }
    return 0;
}

void LayoutWindow::applyLayout(UINT dpi) {
    m_dpi = dpi;
    HFONT oldFont = m_font;
    HFONT oldTabFont = m_tabFont;
    m_font = guiFontFor(dpi);
    m_tabFont = tabFontFor(dpi);
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    SetWindowPos(m_window, nullptr, 0, 0, scaledToDpi(m_layout.width, dpi),
                 scaledToDpi(m_layout.height, dpi), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const ControlLayout& entry : m_layout.controls) {
        HWND made = control(entry.name);
        const HFONT font = entry.kind == ControlKind::TabControl ? m_tabFont : m_font;
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (entry.kind == ControlKind::StatusBar) {
            continue;
        }
        SetWindowPos(made, nullptr, scaledToDpi(entry.left, dpi), scaledToDpi(entry.top, dpi),
                     scaledToDpi(entry.width, dpi), scaledToDpi(entry.height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_statusBar != nullptr) {
        int edges[std::size(kStatusPartEdges)];
        for (std::size_t i = 0; i < std::size(kStatusPartEdges); ++i) {
            edges[i] = kStatusPartEdges[i] < 0 ? -1 : scaledToDpi(kStatusPartEdges[i], dpi);
        }
        SendMessageW(m_statusBar, SB_SETPARTS, std::size(edges), reinterpret_cast<LPARAM>(edges));
        if (statusText(0).empty() && statusText(1).empty()) {
            setStatusText(0, L"\u603B\u6570"); // 总数
            setStatusText(1, L"0");
        }
        // The bar aligns itself to the bottom of the client area.
        SendMessageW(m_statusBar, WM_SIZE, 0, 0);
    }
    if (m_reportList) {
        m_reportList->applyDpi(dpi);
    }
    DeleteObject(oldFont);
    DeleteObject(oldTabFont);
    InvalidateRect(m_window, nullptr, TRUE);
}

void LayoutWindow::showCentred() {
    RECT frame{};
    GetWindowRect(m_window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(m_window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(m_window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
}

void LayoutWindow::bringToFront() {
    if (IsIconic(m_window)) {
        ShowWindow(m_window, SW_RESTORE);
    }
    SetForegroundWindow(m_window);
    BringWindowToTop(m_window);
}

void LayoutWindow::setCaption(std::string_view name, const std::wstring& text) {
    if (name.starts_with(kStatusPartPrefix) && m_statusBar != nullptr) {
        const std::string_view part = name.substr(kStatusPartPrefix.size());
        if (part.size() == 1 && part[0] >= '0' && part[0] <= '9') {
            setStatusText(part[0] - '0', text);
        }
        return;
    }
    if (HWND target = control(name)) {
        SetWindowTextW(target, text.c_str());
    }
}

void LayoutWindow::setStatusText(int part, const std::wstring& text) {
    if (m_statusBar == nullptr || part < 0 ||
        part >= static_cast<int>(std::size(kStatusPartEdges))) {
        return;
    }
    SendMessageW(m_statusBar, SB_SETTEXTW, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring LayoutWindow::statusText(int part) const {
    if (m_statusBar == nullptr || part < 0 ||
        part >= static_cast<int>(std::size(kStatusPartEdges))) {
        return {};
    }
    const auto length = LOWORD(SendMessageW(m_statusBar, SB_GETTEXTLENGTHW, part, 0));
    std::wstring text(length + 1u, L'\0');
    SendMessageW(m_statusBar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

void LayoutWindow::setTabPageVisible(int page, bool visible) {
    if (page < 0 || page >= static_cast<int>(m_tabPages.size())) {
        return;
    }
    if (!visible) {
        int visiblePages = 0;
        for (const TabPage& each : m_tabPages) {
            visiblePages += each.visible ? 1 : 0;
        }
        if (visiblePages <= 1 && m_tabPages[static_cast<std::size_t>(page)].visible) {
            return;
        }
    }
    m_tabPages[static_cast<std::size_t>(page)].visible = visible;
    showTabPages();
}

void LayoutWindow::showTabPages() {
    TabCtrl_DeleteAllItems(m_tabControl);
    int index = 0;
    for (TabPage& page : m_tabPages) {
        if (!page.visible) {
            continue;
        }
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = page.caption.data();
        SendMessageW(m_tabControl, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                     reinterpret_cast<LPARAM>(&item));
    }
    TabCtrl_SetCurSel(m_tabControl, 0);
}

LRESULT CALLBACK LayoutWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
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
        if (!m_events.canClose || m_events.canClose()) {
            DestroyWindow(m_window);
        }
        return 0;
    case WM_QUERYENDSESSION:
        // Cancel refuses the log-off or shut-down.
        return !m_events.canClose || m_events.canClose() ? TRUE : FALSE;
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        applyLayout(HIWORD(wParam));
        SetWindowPos(m_window, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY: {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        m_window = nullptr;
        m_reportList.reset();
        if (auto destroyed = std::move(m_events.destroyed)) {
            destroyed();
        }
        return 0;
    }
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

void LayoutWindow::onCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (lParam == 0 && HIWORD(wParam) == 0 && id >= kFirstMenuId) {
        const auto index = static_cast<std::size_t>(id - kFirstMenuId);
        if (index < m_menuCaptions.size() && m_events.menuCommand) {
            m_events.menuCommand(m_menuCaptions[index]);
        }
        return;
    }
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED && id >= kFirstControlId) {
        const auto index = static_cast<std::size_t>(id - kFirstControlId);
        if (index < m_controlNames.size() && m_layout.controls[index].kind == ControlKind::Button &&
            m_events.clicked) {
            m_events.clicked(m_controlNames[index]);
        }
    }
}

LRESULT LayoutWindow::onNotify(const NMHDR& header) {
    if (m_reportList && header.hwndFrom == m_reportList->handle() &&
        header.code == LVN_GETDISPINFOW) {
        auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
        m_reportList->fillDisplayInfo(info);
    }
    return 0;
}

LRESULT LayoutWindow::onStaticColour(HDC dc, HWND control) {
    const auto found = m_layoutOf.find(control);
    if (found == m_layoutOf.end()) {
        return DefWindowProcW(m_window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    }
    const ControlKind kind = found->second->kind;
    if (kind == ControlKind::WhiteGroupBox) {
        SetBkColor(dc, kWhite);
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    if (isLabel(kind) || isGroupBox(kind)) {
        SetTextColor(dc, kind == ControlKind::RedLabel ? kRed : RGB(0, 0, 0));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return DefWindowProcW(m_window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
}

} // namespace lindquay

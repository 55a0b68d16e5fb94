#include "ui/win32/Win32Ui.h"

#include "ui/MessageBoxStyle.h"
#include "ui/win32/FileDropTarget.h"
#include "ui/win32/InputBox.h"
#include "ui/win32/LayoutWindow.h"
#include "ui/win32/OpenFileDialog.h"
#include "ui/PostedWrites.h"
#include "ui/win32/ReportList.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

namespace lindquay {
namespace {

constexpr wchar_t kMessageWindowClass[] = L"LindquayMessages";
// Posted by a worker's first waiting write: the main thread draws the writes one frame later.
constexpr UINT kFlushRequested = WM_APP + 1;
// Posted by destroyWindow: the marked window goes once the running handler has returned.
constexpr UINT kDestroyMarked = WM_APP + 2;
// Files were dropped: their got-file handler runs once the drop has returned to its source.
constexpr UINT kDropArrived = WM_APP + 3;
constexpr UINT_PTR kFlushTimer = 1;
constexpr UINT kFrameMs = 16;

const WindowLayout& layoutOf(WindowId window) {
    return window == WindowId::Main ? mainWindowLayout() : recordEditorLayout();
}

int resultOf(int answer) {
    switch (answer) {
    case IDCANCEL:
        return MessageBoxResult::kCancel;
    case IDABORT:
        return MessageBoxResult::kAbort;
    case IDRETRY:
        return MessageBoxResult::kRetry;
    case IDIGNORE:
        return MessageBoxResult::kIgnore;
    case IDYES:
        return MessageBoxResult::kYes;
    case IDNO:
        return MessageBoxResult::kNo;
    default:
        return MessageBoxResult::kOk;
    }
}

std::wstring textOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

bool isEditBox(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    return lstrcmpiW(className, WC_EDITW) == 0;
}

// A modal box without an owner may leave no window active when it closes: the window that was
// active before gets the activation and its focused control back, so the keyboard (Esc, Tab)
// goes on working there.
class KeepActiveWindow {
public:
    KeepActiveWindow() : m_active(GetActiveWindow()), m_focus(GetFocus()) {}
    ~KeepActiveWindow() {
        if (m_active == nullptr || !IsWindow(m_active) || !IsWindowVisible(m_active)) {
            return;
        }
        SetForegroundWindow(m_active);
        SetActiveWindow(m_active);
        if (m_focus != nullptr && IsWindow(m_focus) && GetAncestor(m_focus, GA_ROOT) == m_active) {
            SetFocus(m_focus);
        }
    }
    KeepActiveWindow(const KeepActiveWindow&) = delete;
    KeepActiveWindow& operator=(const KeepActiveWindow&) = delete;

private:
    HWND m_active = nullptr;
    HWND m_focus = nullptr;
};

// While a box of the program's own is shown, the program's windows take no input, as they
// take none under a task-modal message box: no handler runs again underneath it.
class DisableWhileModal {
public:
    explicit DisableWhileModal(const std::vector<HWND>& windows) {
        for (HWND window : windows) {
            if (IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                m_disabled.push_back(window);
            }
        }
    }
    ~DisableWhileModal() {
        for (HWND window : m_disabled) {
            if (IsWindow(window)) {
                EnableWindow(window, TRUE);
            }
        }
    }
    DisableWhileModal(const DisableWhileModal&) = delete;
    DisableWhileModal& operator=(const DisableWhileModal&) = delete;

private:
    std::vector<HWND> m_disabled;
};

DWORD WINAPI runRoutine(void* parameter) {
    std::unique_ptr<std::function<void()>> routine(static_cast<std::function<void()>*>(parameter));
    (*routine)();
    return 0;
}

} // namespace

Win32Ui::Win32Ui() : m_mainThread(GetCurrentThreadId()) {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &Win32Ui::messageWindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kMessageWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    m_messageWindow = CreateWindowExW(0, kMessageWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_messageWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    HWND messageWindow = m_messageWindow;
    m_postedWrites = std::make_unique<PostedWrites>(
        [this](Control control, const std::string& text) { applyCaption(control, text); },
        [this](Control control, bool enabled) { applyEnabled(control, enabled); },
        [messageWindow] { PostMessageW(messageWindow, kFlushRequested, 0, 0); });
}

Win32Ui::~Win32Ui() {
    m_lastWindowGone = nullptr;
    for (auto& [id, open] : m_windows) {
        if (open.dropArea != nullptr) {
            RevokeDragDrop(open.dropArea);
        }
    }
    m_windows.clear();
    DestroyWindow(m_messageWindow);
}

bool Win32Ui::onMainThread() const {
    return GetCurrentThreadId() == m_mainThread;
}

LRESULT CALLBACK Win32Ui::messageWindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Ui*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case kFlushRequested:
        // Writes that arrive within one frame are drawn together.
        SetTimer(window, kFlushTimer, kFrameMs, nullptr);
        return 0;
    case WM_TIMER:
        if (wParam == kFlushTimer) {
            KillTimer(window, kFlushTimer);
            self->m_postedWrites->flush();
        }
        return 0;
    case kDropArrived:
        self->runPendingDrops();
        return 0;
    case kDestroyMarked: {
        const auto id = static_cast<WindowId>(wParam);
        const auto found = self->m_windows.find(id);
        if (found != self->m_windows.end() && found->second.markedForDestruction &&
            found->second.generation == static_cast<unsigned>(lParam) && found->second.instance &&
            found->second.instance->handle() != nullptr) {
            DestroyWindow(found->second.instance->handle());
        }
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Win32Ui::bindCreated(WindowId window, std::function<void()> handler) {
    m_bindings[window].created = std::move(handler);
}

void Win32Ui::bindClick(WindowId window, std::string_view buttonName,
                        std::function<void()> handler) {
    m_bindings[window].clicks[std::string(buttonName)] = std::move(handler);
}

void Win32Ui::bindMenuCommand(WindowId window, std::string_view caption,
                              std::function<void()> handler) {
    m_bindings[window].menuCommands[std::string(caption)] = std::move(handler);
}

void Win32Ui::bindCanClose(WindowId window, std::function<bool()> handler) {
    m_bindings[window].canClose = std::move(handler);
}

void Win32Ui::setDropHandler(WindowId window, std::function<void(const std::string&)> handler) {
    m_bindings[window].dropHandler = std::move(handler);
}

void Win32Ui::setLastWindowGone(std::function<void()> handler) {
    m_lastWindowGone = std::move(handler);
}

LayoutWindow* Win32Ui::window(WindowId window) const {
    const auto found = m_windows.find(window);
    if (found == m_windows.end() || !found->second.instance ||
        found->second.instance->handle() == nullptr) {
        return nullptr;
    }
    return found->second.instance.get();
}

std::vector<HWND> Win32Ui::openWindows() const {
    std::vector<HWND> handles;
    for (const auto& [id, open] : m_windows) {
        if (open.instance && open.instance->handle() != nullptr) {
            handles.push_back(open.instance->handle());
        }
    }
    return handles;
}

HWND Win32Ui::windowHandle(WindowId window) const {
    const LayoutWindow* open = this->window(window);
    return open != nullptr ? open->handle() : nullptr;
}

IDropTarget* Win32Ui::dropTarget(WindowId window) const {
    const auto found = m_windows.find(window);
    return found != m_windows.end() && found->second.dropArea != nullptr ? found->second.dropTarget
                                                                         : nullptr;
}

void Win32Ui::dispatch(MSG& message) {
    // The dialog keys of the program's windows: Esc closes the window like its close button,
    // whichever control has the focus (a multi-line edit box would keep it for itself); Tab
    // moves the focus; Enter does nothing special.
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root != nullptr) {
        for (const auto& [id, open] : m_windows) {
            if (!open.instance || open.instance->handle() != root) {
                continue;
            }
            if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
                PostMessageW(root, WM_CLOSE, 0, 0);
                return;
            }
            if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
                // Enter starts a new line in a multi-line edit box and does nothing elsewhere:
                // no button is the default one, and a focused button is pressed with Space.
                if ((GetWindowLongPtrW(message.hwnd, GWL_STYLE) & ES_MULTILINE) != 0 &&
                    isEditBox(message.hwnd)) {
                    break;
                }
                return;
            }
            if (IsDialogMessageW(root, &message)) {
                return;
            }
            break;
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int Win32Ui::runMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

void Win32Ui::processEvents() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The request to end stays pending for the message loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

int Win32Ui::messageBox(const std::string& text, int style,
                        const std::optional<std::string>& title) {
    announcePendingRows();
    const std::wstring caption = title ? toWide(*title) : std::wstring(L"\u4FE1\u606F\uFF1A");
    UINT flags = static_cast<UINT>(style);
    if ((flags & MB_SYSTEMMODAL) == 0) {
        flags |= MB_TASKMODAL;
    }
    const KeepActiveWindow keepActive;
    const int answer = MessageBoxW(nullptr, toWide(text).c_str(), caption.c_str(), flags);
    // A box with OK alone answers OK however it was closed (Esc, the close box).
    if ((flags & MB_TYPEMASK) == MB_OK) {
        return MessageBoxResult::kOk;
    }
    return resultOf(answer);
}

bool Win32Ui::inputBox(const std::string& prompt, const std::string& title,
                       const std::string& initialText, std::string& value, InputMode mode) {
    announcePendingRows();
    const KeepActiveWindow keepActive;
    const DisableWhileModal disabled(openWindows());
    const std::optional<std::wstring> typed =
        showInputBox(toWide(prompt), toWide(title), toWide(initialText), mode == InputMode::Masked);
    if (!typed) {
        return false;
    }
    value = fromWide(*typed);
    return true;
}

void Win32Ui::setCaption(Control control, const std::string& text) {
    if (onMainThread()) {
        m_postedWrites->dropPendingCaption(control);
        applyCaption(control, text);
    } else {
        m_postedWrites->postCaption(control, text);
    }
}

void Win32Ui::setEnabled(Control control, bool enabled) {
    if (onMainThread()) {
        m_postedWrites->dropPendingEnabled(control);
        applyEnabled(control, enabled);
    } else {
        m_postedWrites->postEnabled(control, enabled);
    }
}

void Win32Ui::applyCaption(Control control, const std::string& text) {
    if (LayoutWindow* open = window(control.window)) {
        open->setCaption(control.name, toWide(text));
    }
}

void Win32Ui::applyEnabled(Control control, bool enabled) {
    LayoutWindow* open = window(control.window);
    if (open == nullptr) {
        return;
    }
    if (HWND target = open->control(control.name)) {
        EnableWindow(target, enabled ? TRUE : FALSE);
    }
}

std::string Win32Ui::editText(Control control) {
    LayoutWindow* open = window(control.window);
    HWND edit = open != nullptr && !control.name.empty() ? open->control(control.name) : nullptr;
    return edit != nullptr ? fromWide(textOf(edit)) : std::string();
}

void Win32Ui::setEditText(Control control, const std::string& text) {
    LayoutWindow* open = window(control.window);
    HWND edit = open != nullptr && !control.name.empty() ? open->control(control.name) : nullptr;
    if (edit != nullptr) {
        SetWindowTextW(edit, toWide(text).c_str());
    }
}

void Win32Ui::loadWindow(WindowId window) {
    OpenWindow& open = m_windows[window];
    if (open.instance && open.instance->handle() != nullptr && !open.markedForDestruction) {
        open.instance->bringToFront();
        return;
    }
    // A window marked for destruction goes at once and is made afresh.
    if (open.instance && open.instance->handle() != nullptr) {
        DestroyWindow(open.instance->handle());
    }
    open.instance.reset();
    createWindow(window, open);
}

void Win32Ui::createWindow(WindowId id, OpenWindow& open) {
    const unsigned generation = ++open.generation;
    LayoutWindow::Events events;
    events.clicked = [this, id, generation](std::string_view name) {
        const Bindings& bindings = m_bindings[id];
        const auto found = bindings.clicks.find(name);
        if (found != bindings.clicks.end()) {
            // A copy: the handler may rebind or close its own window.
            const std::function<void()> handler = found->second;
            runHandler(id, generation, handler);
        }
    };
    events.menuCommand = [this, id, generation](std::string_view caption) {
        const Bindings& bindings = m_bindings[id];
        const auto found = bindings.menuCommands.find(caption);
        if (found != bindings.menuCommands.end()) {
            const std::function<void()> handler = found->second;
            runHandler(id, generation, handler);
        }
    };
    events.canClose = [this, id] {
        const std::function<bool()> canClose = m_bindings[id].canClose;
        return !canClose || canClose();
    };
    events.destroyed = [this, id] { onWindowDestroyed(id); };
    open.instance = std::make_unique<LayoutWindow>(
        layoutOf(id), id == WindowId::Main ? &m_rows : nullptr, std::move(events));
    open.markedForDestruction = false;
    open.dropArea = nullptr;
    open.dropTarget = nullptr;
    if (const std::function<void()> created = m_bindings[id].created) {
        runHandler(id, generation, created);
    }
    if (open.instance && open.instance->handle() != nullptr) {
        open.instance->showCentred();
    }
}

void Win32Ui::onWindowDestroyed(WindowId id) {
    OpenWindow& open = m_windows[id];
    if (open.dropArea != nullptr) {
        RevokeDragDrop(open.dropArea);
        open.dropArea = nullptr;
        open.dropTarget = nullptr;
    }
    open.markedForDestruction = false;
    const bool anyLeft = std::any_of(m_windows.begin(), m_windows.end(), [id](const auto& entry) {
        return entry.first != id && entry.second.instance &&
               entry.second.instance->handle() != nullptr;
    });
    if (!anyLeft && m_lastWindowGone) {
        m_lastWindowGone();
    }
}

void Win32Ui::runHandler(WindowId window, unsigned generation,
                         const std::function<void()>& handler) {
    m_runningHandlers.push_back({window, generation});
    handler();
    m_runningHandlers.pop_back();
}

void Win32Ui::destroyWindow(WindowId window) {
    OpenWindow& open = m_windows[window];
    const auto running =
        std::find_if(m_runningHandlers.rbegin(), m_runningHandlers.rend(),
                     [window](const RunningHandler& handler) { return handler.window == window; });
    if (running != m_runningHandlers.rend() && running->generation != open.generation) {
        return; // the handler's own window is gone already; a newer one is not its to close
    }
    if (!open.instance || open.instance->handle() == nullptr || open.markedForDestruction) {
        return;
    }
    open.markedForDestruction = true;
    PostMessageW(m_messageWindow, kDestroyMarked, static_cast<WPARAM>(window),
                 static_cast<LPARAM>(open.generation));
}

void Win32Ui::clearRows() {
    m_rows.clear();
    if (LayoutWindow* main = window(WindowId::Main); main != nullptr && main->reportList()) {
        main->reportList()->announceRows();
    }
}

int Win32Ui::appendRows(std::vector<ListRow> rows) {
    const int taken = rows.empty() ? 0 : m_rows.append(std::move(rows));
    if (LayoutWindow* main = window(WindowId::Main);
        taken > 0 && main != nullptr && main->reportList()) {
        main->reportList()->rowsAppended();
    }
    return taken;
}

void Win32Ui::announcePendingRows() {
    if (LayoutWindow* main = window(WindowId::Main); main != nullptr && main->reportList()) {
        main->reportList()->announcePending();
    }
}

void Win32Ui::setCellText(int row, int column, const std::string& text) {
    if (!m_rows.setCellText(row, column, text)) {
        return;
    }
    if (LayoutWindow* main = window(WindowId::Main); main != nullptr && main->reportList()) {
        main->reportList()->redrawRow(row);
    }
}

std::string Win32Ui::cellText(int row, int column) const {
    return m_rows.cellText(row, column);
}

ListRow Win32Ui::rowCells(int row) const {
    return m_rows.row(row);
}

int Win32Ui::rowCount() const {
    return m_rows.rowCount();
}

int Win32Ui::selectedRow() const {
    const LayoutWindow* main = window(WindowId::Main);
    return main != nullptr && main->reportList() ? main->reportList()->selectedRow() : -1;
}

void Win32Ui::setStatusText(int part, const std::string& text) {
    if (LayoutWindow* main = window(WindowId::Main)) {
        main->setStatusText(part, toWide(text));
    }
}

void Win32Ui::setTabPageVisible(int page, bool visible) {
    if (LayoutWindow* main = window(WindowId::Main)) {
        main->setTabPageVisible(page, visible);
    }
}

bool Win32Ui::openFileDialog(const FileDialogRequest& request, std::string& fileName) {
    announcePendingRows();
    const KeepActiveWindow keepActive;
    const DisableWhileModal disabled(openWindows());
    std::wstring chosen = toWide(fileName);
    if (!showOpenFileDialog(toWide(request.initialFolder), toWide(request.filter), chosen)) {
        return false;
    }
    fileName = fromWide(chosen);
    return true;
}

bool Win32Ui::registerDropTarget(WindowId window) {
    const auto found = m_windows.find(window);
    if (found == m_windows.end() || !found->second.instance ||
        found->second.instance->handle() == nullptr || found->second.dropArea != nullptr) {
        return false;
    }
    OpenWindow& open = found->second;
    // The handler may show a box; run inside Drop, it would hold the drag source (the desktop's
    // file manager) until the box is answered. It runs from the message loop instead.
    auto* target = new FileDropTarget([this, window](const std::vector<std::wstring>& paths) {
        const auto open = m_windows.find(window);
        if (open == m_windows.end()) {
            return;
        }
        m_pendingDrops.push_back(
            {window, open->second.generation, fromWide(FileDropTarget::joinedPaths(paths))});
        PostMessageW(m_messageWindow, kDropArrived, 0, 0);
    });
    const HRESULT registered = RegisterDragDrop(open.instance->handle(), target);
    target->Release(); // OLE holds its own reference while registered
    if (FAILED(registered)) {
        return false;
    }
    open.dropArea = open.instance->handle();
    open.dropTarget = target;
    return true;
}

void Win32Ui::runPendingDrops() {
    std::vector<PendingDrop> drops;
    drops.swap(m_pendingDrops);
    for (const PendingDrop& drop : drops) {
        const std::function<void(const std::string&)> handler = m_bindings[drop.window].dropHandler;
        const auto open = m_windows.find(drop.window);
        // A drop on a window closed meanwhile, or on an earlier instance of it, is let go.
        if (handler && open != m_windows.end() && open->second.instance &&
            open->second.generation == drop.generation) {
            runHandler(drop.window, drop.generation, [&] { handler(drop.files); });
        }
    }
}

void Win32Ui::startWorker(std::function<void()> routine) {
    auto* parameter = new std::function<void()>(std::move(routine));
    HANDLE thread = CreateThread(nullptr, 0, &runRoutine, parameter, 0, nullptr);
    if (thread == nullptr) {
        delete parameter;
        return;
    }
    // Nobody waits for the worker: it ends with the process at the latest.
    CloseHandle(thread);
}

} // namespace lindquay

/*
 * Runs the main thread's messages in three ways (until quit, just those waiting, or until an event
 * object is set) and sends each through dispatch, which lets a program window take its dialog keys
 * first. Calls posted from any thread sit in a mutex-guarded queue, with one private message
 * posted per call to a hidden message-only window; each such message runs the call at the front.
 * Delayed calls are kept by timer id in a map and run once when that window gets the timer. The
 * window finds its MessageLoop through its user data, set just after it is created.
 */
#include "ui/win32/MessageLoop.h"

#include "ui/win32/LayoutWindow.h"

#include <optional>

namespace lindquay {
namespace {

constexpr wchar_t kWindowClass[] = L"LindquayMessages";
constexpr UINT kRunPosted = WM_APP + 1;

// The program's windows take their dialog keys before the control with the focus sees them.
void dispatch(MSG& message) {
    // Keys are aimed at the control with the focus, so the message goes up to its top-level
    // window, the one LayoutWindow::of can know.
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (LayoutWindow* window = LayoutWindow::of(root);
        window != nullptr && window->handleDialogKey(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace

MessageLoop::MessageLoop() {
    // The class is registered only once per process, however many loops are made, because the
    // static is set at the first construction.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &MessageLoop::procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    m_window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // Until this runs the procedure finds no object and passes every message to the default
    // handling.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageLoop::~MessageLoop() {
    DestroyWindow(m_window);
}

int MessageLoop::run() {
    MSG message{};
    // GetMessageW answers zero for WM_QUIT and -1 on failure, and both end the loop; after a quit,
    // wParam holds the exit code.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

void MessageLoop::processEvents() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Posting the quit again leaves it pending for run(); returning at once leaves any later
        // messages for it as well.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

void MessageLoop::runUntilSet(HANDLE event) {
    // A quit message is kept back until the end: posted again at once, it would end each wait
    // at once, and the wait would spin.
    std::optional<int> quit;
    MSG message{};
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = static_cast<int>(message.wParam);
                continue;
            }
            dispatch(message);
        }
        // The event may have been set while messages were being dispatched, so it is tested
        // without waiting before the loop sleeps.
        if (WaitForSingleObject(event, 0) == WAIT_OBJECT_0) {
            break;
        }
        // MWMO_INPUTAVAILABLE wakes the wait for input already in the queue, not only for input
        // arriving after the call, so messages that came in during dispatch do not wait for the
        // next event.
        MsgWaitForMultipleObjectsEx(1, &event, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    if (quit) {
        PostQuitMessage(*quit);
    }
}

void MessageLoop::post(std::function<void()> call) {
    {
        std::lock_guard lock(m_postedMutex);
        m_posted.push_back(std::move(call));
    }
    // The lock is released before posting; each call gets its own message, so N posts make N
    // messages that run the queue front N times.
    PostMessageW(m_window, kRunPosted, 0, 0);
}

void MessageLoop::runAfter(UINT milliseconds, std::function<void()> call) {
    // Ids count up from 1, so each pending call gets its own timer on the window.
    const UINT_PTR timer = ++m_lastTimer;
    m_timed[timer] = std::move(call);
    SetTimer(m_window, timer, milliseconds, nullptr);
}

LRESULT CALLBACK MessageLoop::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MessageLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message == kRunPosted) {
        self->runNextPosted();
        return 0;
    }
    if (self != nullptr && message == WM_TIMER) {
        self->runTimed(wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void MessageLoop::runNextPosted() {
    std::function<void()> call;
    {
        std::lock_guard lock(m_postedMutex);
        // A message that finds the queue empty does nothing.
        if (m_posted.empty()) {
            return;
        }
        // The call leaves the queue and the lock is dropped before it runs, so the call may post
        // again without blocking on the mutex.
        call = std::move(m_posted.front());
        m_posted.pop_front();
    }
    call();
}

void MessageLoop::runTimed(UINT_PTR timer) {
    // A window timer fires again and again; killing it first makes each call run once.
    KillTimer(m_window, timer);
    const auto found = m_timed.find(timer);
    if (found == m_timed.end()) {
        return;
    }
    // The call is moved out and its entry erased before it runs, so the call may add timers to the
    // map while it runs.
    const std::function<void()> call = std::move(found->second);
    m_timed.erase(found);
    call();
}

} // namespace lindquay

#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lindquay::test {

// Answers the modal boxes that the main thread opens, in order, from a thread of its own: it
// finds each box among the main thread's windows (a dialog of class #32770 that is shown),
// records its caption and text, and runs the next answer on it (posting keys or commands, as
// a user's input would arrive). Boxes nobody answers stay open until the test's time runs out.
class BoxAnswerer {
public:
    using Answer = std::function<void(HWND box)>;

    struct SeenBox {
        std::wstring caption;
        // The message text of a message box; empty for other dialogs.
        std::wstring text;
        LONG_PTR style = 0;
    };

    BoxAnswerer() : m_mainThread(GetCurrentThreadId()) {
        m_thread = std::thread([this] { run(); });
    }
    ~BoxAnswerer() {
        m_stop = true;
        m_thread.join();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    void then(Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answers.push_back(std::move(answer));
    }

    std::vector<SeenBox> seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

    // Answers that press a box's button, or close it the way a user would.
    static Answer command(int id) {
        return [id](HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    }
    static Answer key(UINT virtualKey) {
        return [virtualKey](HWND box) {
            HWND focus = GetDlgItem(box, IDOK) != nullptr ? GetDlgItem(box, IDOK) : box;
            PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
            PostMessageW(focus, WM_KEYUP, virtualKey, 0xC0000001);
        };
    }
    static Answer closeBox() {
        return [](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); };
    }

private:
    static std::wstring textOf(HWND window) {
        wchar_t text[4096] = {};
        SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 1000, nullptr);
        return text;
    }

    static BOOL CALLBACK findBox(HWND window, LPARAM found) {
        wchar_t className[32] = {};
        GetClassNameW(window, className, std::size(className));
        if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    void run() {
        HWND answered = nullptr;
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            HWND box = nullptr;
            EnumThreadWindows(m_mainThread, &findBox, reinterpret_cast<LPARAM>(&box));
            if (box == nullptr || box == answered) {
                if (box == nullptr) {
                    answered = nullptr;
                }
                continue;
            }
            Answer answer;
            {
                std::lock_guard lock(m_mutex);
                if (m_answers.empty()) {
                    continue;
                }
                answer = std::move(m_answers.front());
                m_answers.pop_front();
                // A message box's text is its static control 0xFFFF.
                HWND message = GetDlgItem(box, 0xFFFF);
                m_seen.push_back({textOf(box), message != nullptr ? textOf(message) : L"",
                                  GetWindowLongPtrW(box, GWL_STYLE)});
            }
            // Let the box finish setting itself up before the input arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            answer(box);
            answered = box;
        }
    }

    DWORD m_mainThread = 0;
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    std::deque<Answer> m_answers;
    std::vector<SeenBox> m_seen;
    std::thread m_thread;
};

} // namespace lindquay::test

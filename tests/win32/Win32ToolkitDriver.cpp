/*
 * Drives the Win32 UI for tests through the ToolkitDriver interface, with one Win32Ui that every
 * method reaches by window id. Clicks and closes go through SendMessageW, which waits until the
 * window has handled them, and file drops go to the window's IDropTarget.
 */
#include "ToolkitDriver.h"

#include "FileDrops.h"
#include "ui/win32/LayoutWindow.h"
#include "ui/win32/Win32Ui.h"
#include "ui/win32/WideText.h"

#include <gtest/gtest.h>

namespace lindquay::test {
namespace {

class Win32ToolkitDriver final : public ToolkitDriver {
public:
    UiPort& ui() override { return m_ui; }
    void bindWindow(WindowId window, WindowBindings bindings) override {
        m_ui.bindWindow(window, std::move(bindings));
    }
    const void* instance(WindowId window) const override { return m_ui.windowHandle(window); }
    bool isVisible(WindowId window) const override {
        HWND handle = m_ui.windowHandle(window);
        // A null handle counts as not visible instead of being passed to IsWindowVisible.
        return handle != nullptr && IsWindowVisible(handle);
    }
    void passEvents() override { m_ui.processEvents(); }
    void click(WindowId window, std::string_view button) override {
        HWND control = m_ui.window(window)->control(button);
        // On failure, ASSERT_NE logs the button name and returns, so no click is sent to a null
        // control.
        ASSERT_NE(control, nullptr) << button;
        SendMessageW(control, BM_CLICK, 0, 0);
    }
    void closeAsUser(WindowId window) override {
        SendMessageW(m_ui.windowHandle(window), WM_CLOSE, 0, 0);
    }
    bool dropFiles(WindowId window, const std::vector<std::string>& names) override {
        IDropTarget* target = m_ui.dropTarget(window);
        std::vector<std::wstring> paths;
        for (const std::string& name : names) {
            // Each name is converted from UTF-8 and placed under a fixed folder whose name is not
            // ASCII.
            paths.push_back(L"C:\\照片\\" + wideFromUtf8(name));
        }
        IDataObject* data = fileDrop(paths);
        if (target == nullptr || data == nullptr) {
            return false;
        }
        const DWORD effect = dropOn(*target, data);
        data->Release();
        // The drop counts as accepted only when the target answers with the copy effect.
        return effect == DROPEFFECT_COPY;
    }

private:
    Win32Ui m_ui;
};

} // namespace

std::unique_ptr<ToolkitDriver> makeToolkitDriver() {
    return std::make_unique<Win32ToolkitDriver>();
}

} // namespace lindquay::test

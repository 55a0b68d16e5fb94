#include "ui/win32/Dpi.h"

#include <gtest/gtest.h>

// The density where the system lacks the calls of Windows 10: the look-up is made to fail, and
// every window then has the screen's logical pixels per inch, as on Windows 7.
namespace lindquay {
namespace {

UINT screenPixelsPerInch() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

class DpiTest : public testing::Test {
protected:
    DpiTest()
        : window(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr)) {}
    ~DpiTest() override { DestroyWindow(window); }

    HWND window;
};

UINT WINAPI failingForWindow(HWND) {
    return 0;
}

UINT WINAPI failingForSystem() {
    return 0;
}

TEST_F(DpiTest, WithoutTheNewerCallsEveryWindowHasTheScreensDensity) {
    ASSERT_NE(window, nullptr);
    const UINT screen = screenPixelsPerInch();
    ASSERT_GT(screen, 0u);
    const struct {
        const char* what;
        DpiCalls calls;
    } cases[] = {
        {"calls missing", DpiCalls{}},
        {"calls that answer nothing", DpiCalls{failingForWindow, failingForSystem}},
        {"only the system's call, failing", DpiCalls{nullptr, failingForSystem}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dpiOfWindow(window, c.calls), screen);
        EXPECT_EQ(dpiOfWindow(nullptr, c.calls), screen);
        EXPECT_EQ(systemDpi(c.calls), screen);
    }
}

// Where the system has the calls, they are used: a window's own density wins.
TEST_F(DpiTest, TheNewerCallsAreFoundAndAnsweredWhereTheSystemHasThem) {
    const DpiCalls& calls = DpiCalls::ofThisSystem();
    if (calls.forWindow == nullptr || calls.forSystem == nullptr) {
        GTEST_SKIP() << "this system has no per-window density";
    }
    EXPECT_EQ(dpiOfWindow(window), calls.forWindow(window));
    EXPECT_EQ(systemDpi(), calls.forSystem());
    const auto fixed = [](HWND) -> UINT { return 168; };
    EXPECT_EQ(dpiOfWindow(window, DpiCalls{fixed, calls.forSystem}), 168u);
}

} // namespace
} // namespace lindquay

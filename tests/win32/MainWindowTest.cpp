#include "ui/win32/Win32Ui.h"

#include "BoxAnswerer.h"
#include "MainWindowSpokenNames.h"
#include "WaitFor.h"
#include "WindowProbe.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/WindowTable.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/LayoutWindow.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lindquay {
namespace {

using test::placeInTable;
using test::Placement;
using test::placementOf;
using test::processEventsUntil;

// The list the timer of the worker test samples: a timer procedure takes no context.
HWND s_sampledList = nullptr;

const WindowLayout& mainLayout() {
    return windowLayout(WindowId::Main);
}

// What the control shows of the table's text: a tab control shows it as its page's caption.
std::wstring shownText(HWND control, ControlKind kind) {
    if (kind != ControlKind::TabControl) {
        return windowText(control);
    }
    wchar_t caption[64] = {};
    TCITEMW page{};
    page.mask = TCIF_TEXT;
    page.pszText = caption;
    page.cchTextMax = static_cast<int>(std::size(caption));
    SendMessageW(control, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&page));
    return caption;
}

int columnWidth(HWND list, int column) {
    return ListView_GetColumnWidth(list, column);
}

std::wstring listCell(HWND list, int row, int column) {
    wchar_t text[1024] = {};
    ListView_GetItemText(list, row, column, text, static_cast<int>(std::size(text)));
    return text;
}

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() { ui.loadWindow(WindowId::Main); }

    LayoutWindow& window() { return *ui.window(WindowId::Main); }
    HWND control(std::string_view name) { return window().control(name); }
    HWND list() { return control("超级列表框_员工信息"); }

    Win32Ui ui;
};

void expectStatusPartEdges(HWND statusBar, UINT dpi) {
    const auto parts = mainLayout().statusParts;
    std::vector<int> edges(parts.size());
    ASSERT_EQ(
        SendMessageW(statusBar, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())),
        static_cast<LRESULT>(parts.size()));
    for (std::size_t part = 0; part < parts.size(); ++part) {
        EXPECT_EQ(edges[part],
                  parts[part].rightEdge < 0 ? -1 : scaledToDpi(parts[part].rightEdge, dpi))
            << part;
    }
}

// The layout at the monitor's density: 96 dots per inch gives the figures as they stand, and
// the test at 144 (run with the system set so) gives them half as large again.
void expectMainLayout(Win32Ui& ui) {
    LayoutWindow& window = *ui.window(WindowId::Main);
    const UINT dpi = window.dpi();
    EXPECT_EQ(dpi, dpiOfWindow(window.handle()));
    EXPECT_EQ(windowText(window.handle()), wideFromUtf8(mainLayout().caption));
    const Placement outer = placementOf(window.handle());
    const int width = scaledToDpi(mainLayout().width, dpi);
    const int height = scaledToDpi(mainLayout().height, dpi);
    // Wine shrinks a window larger than its screen to the screen; the size is checked where
    // the screen holds it (at 144 dots per inch that needs 1580 x 1100).
    if (GetSystemMetrics(SM_CXSCREEN) >= width && GetSystemMetrics(SM_CYSCREEN) >= height) {
        EXPECT_EQ(outer.width, width);
        EXPECT_EQ(outer.height, height);
    } else {
        std::printf("The screen is smaller than the window: its outer size is not checked.\n");
    }
    for (const ControlLayout& entry : mainLayout().controls) {
        if (entry.kind == ControlKind::StatusBar) {
            continue; // it places itself, as checked below
        }
        SCOPED_TRACE(std::string(entry.name));
        HWND control = window.control(entry.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(placementOf(control), placeInTable(entry, dpi));
        EXPECT_EQ(shownText(control, entry.kind), wideFromUtf8(entry.text));
        EXPECT_EQ(IsWindowEnabled(control) != FALSE, entry.enabled);
        EXPECT_TRUE(GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE);
    }
    HWND list = window.control(controls::kFileList.name);
    for (std::size_t column = 0; column < mainLayout().listColumns.size(); ++column) {
        EXPECT_EQ(columnWidth(list, static_cast<int>(column)),
                  scaledToDpi(mainLayout().listColumns[column].width, dpi))
            << column;
    }
    // The status bar lies along the bottom of the client area with its parts' right edges
    // where the table puts them, the last reaching the end.
    HWND statusBar = window.control(controls::kStatusBar.name);
    RECT client{};
    GetClientRect(window.handle(), &client);
    const Placement bar = placementOf(statusBar);
    EXPECT_EQ(bar.top + bar.height, client.bottom);
    EXPECT_EQ(bar.width, client.right);
    expectStatusPartEdges(statusBar, dpi);
    // The window is centred on its monitor's work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window.handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_NEAR(outer.left + outer.width / 2, (monitor.rcWork.left + monitor.rcWork.right) / 2, 1);
    EXPECT_NEAR(outer.top + outer.height / 2, (monitor.rcWork.top + monitor.rcWork.bottom) / 2, 1);
}

TEST_F(MainWindowTest, OpensWithTheLayoutsPlacesCaptionsAndStates) {
    expectMainLayout(ui);
}

// Run with the system set to 144 dots per inch (150 %), which the test run names in
// LINDQUAY_TEST_DPI.
TEST_F(MainWindowTest, AtHighDpiScalesEveryPlaceByTheMonitorsDensity) {
    wchar_t expected[8] = {};
    if (GetEnvironmentVariableW(L"LINDQUAY_TEST_DPI", expected, std::size(expected)) == 0) {
        GTEST_SKIP() << "LINDQUAY_TEST_DPI names no density";
    }
    ASSERT_EQ(window().dpi(), static_cast<UINT>(_wtoi(expected)));
    ASSERT_EQ(window().dpi(), 144u);
    expectMainLayout(ui);
    // The scaled figures are the layout's times one and a half.
    EXPECT_EQ(placementOf(control("按钮3")), (Placement{672, 960, 240, 60}));
}

TEST_F(MainWindowTest, MovedToAMonitorOfAnotherDensityTheWindowIsLaidOutAgain) {
    const UINT denser = window().dpi() * 3 / 2;
    RECT suggested{};
    GetWindowRect(window().handle(), &suggested);
    SendMessageW(window().handle(), WM_DPICHANGED, MAKEWPARAM(denser, denser),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window().dpi(), denser);
    EXPECT_EQ(placementOf(control("按钮3")),
              placeInTable(*mainLayout().control(controls::kTreeButton.name), denser));
    EXPECT_EQ(placementOf(list()),
              placeInTable(*mainLayout().control(controls::kFileList.name), denser));
    EXPECT_EQ(columnWidth(list(), 1), scaledToDpi(mainLayout().listColumns[1].width, denser));
    expectStatusPartEdges(control("状态条1"), denser);
    // The parts keep their texts.
    EXPECT_EQ(window().statusBar()->text(0), wideFromUtf8(mainLayout().statusParts[0].initialText));
}

TEST_F(MainWindowTest, FixedFrameHiddenMenusInitialStatusTextsAndControlsBelowTheClientArea) {
    const LONG_PTR style = GetWindowLongPtrW(window().handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME); // fixed frame: no resizing
    // No menu title is shown, but every command of the hidden menus exists.
    EXPECT_EQ(GetMenu(window().handle()), nullptr);
    for (const MenuLayout& menu : mainLayout().menus) {
        for (std::string_view caption : menu.items) {
            if (!caption.empty()) {
                EXPECT_NE(window().menus().commandId(caption), 0) << caption;
            }
        }
    }
    const auto parts = mainLayout().statusParts;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        EXPECT_EQ(window().statusBar()->text(static_cast<int>(part)),
                  wideFromUtf8(parts[part].initialText))
            << part;
    }
    EXPECT_TRUE(SendMessageW(control("状态条1"), SB_GETTEXTLENGTHW, 2, 0) == 0);
    EXPECT_FALSE(GetWindowLongPtrW(control("状态条1"), GWL_STYLE) & SBARS_SIZEGRIP);
    // The tab control has its one page.
    EXPECT_EQ(TabCtrl_GetItemCount(control("高级选择夹1")), 1);
    // The three controls at y 752 and below lie outside the client area.
    RECT client{};
    GetClientRect(window().handle(), &client);
    for (const Control hidden :
         {controls::kPlaceholderButton, controls::kPlaceholderProgressCaption,
          controls::kPlaceholderProgress}) {
        EXPECT_GE(placementOf(control(hidden.name)).top, client.bottom) << hidden.name;
    }
}

// An icon resource's directory: a header, then one entry per image.
#pragma pack(push, 2)
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

TEST_F(MainWindowTest, TheMainWindowShowsTheProgramsIconOfOne128PixelImage) {
    EXPECT_NE(SendMessageW(window().handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(window().handle(), WM_GETICON, ICON_SMALL, 0), 0);
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    const auto* icons =
        static_cast<const IconDirectory*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_EQ(icons->count, 1);
    EXPECT_EQ(icons->entries[0].width, 128);
    EXPECT_EQ(icons->entries[0].height, 128);
    EXPECT_EQ(icons->entries[0].bitsPerPixel, 32);
    // The editor has no icon of its own.
    ui.loadWindow(WindowId::RecordEditor);
    EXPECT_EQ(SendMessageW(ui.windowHandle(WindowId::RecordEditor), WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(MainWindowTest, ReportListIsVirtualReportViewWithOneSelectionHiddenWithoutFocus) {
    const LONG_PTR style = GetWindowLongPtrW(list(), GWL_STYLE);
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(style & LVS_OWNERDATA);
    EXPECT_TRUE(style & LVS_SINGLESEL);
    EXPECT_FALSE(style & LVS_SHOWSELALWAYS);
    EXPECT_FALSE(style & LVS_NOSORTHEADER); // header items are buttons
    EXPECT_FALSE(style & (LVS_EDITLABELS | LVS_SORTASCENDING | LVS_SORTDESCENDING));
    const DWORD extended = ListView_GetExtendedListViewStyle(list());
    EXPECT_TRUE(extended & LVS_EX_FULLROWSELECT);
    // Grid lines between rows and columns, once there are rows.
    EXPECT_FALSE(extended & LVS_EX_GRIDLINES);
    ui.appendRows(std::vector<ListRow>{{"1", "\\", "a.txt", "1"}});
    EXPECT_TRUE(ListView_GetExtendedListViewStyle(list()) & LVS_EX_GRIDLINES);
    ui.clearRows();
    EXPECT_FALSE(ListView_GetExtendedListViewStyle(list()) & LVS_EX_GRIDLINES);
    EXPECT_FALSE(extended & (LVS_EX_CHECKBOXES | LVS_EX_HEADERDRAGDROP | LVS_EX_TRACKSELECT));
    wchar_t title[16] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = 16;
    const auto columns = mainLayout().listColumns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ASSERT_TRUE(SendMessageW(list(), LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
        EXPECT_EQ(std::wstring(title), wideFromUtf8(columns[i].title));
    }
    EXPECT_EQ(ListView_GetItemCount(list()), 0);
    EXPECT_EQ(ui.selectedRow(), -1);
    // The list has no label of its own: one out of sight names it for screen readers.
    EXPECT_EQ(test::accessibleName(list()), L"文件列表");
}

TEST_F(MainWindowTest, TenMillionRowsAreReadFromTheStoreAndTheLastIsReachedAndSelected) {
    constexpr int kRows = 10'000'000;
    constexpr int kBatch = 100'000;
    const std::string parent = gb18030("\\我的网盘\\照片");
    for (int first = 0; first < kRows; first += kBatch) {
        std::vector<ListRow> rows;
        rows.reserve(kBatch);
        for (int row = first; row < first + kBatch; ++row) {
            rows.push_back({std::to_string(row + 1), parent,
                            gb18030("文件") + std::to_string(row) + ".jpg", "1024"});
        }
        ASSERT_EQ(ui.appendRows(std::move(rows)), kBatch);
    }
    // The last of a stream of rows reaches the list within a moment.
    ASSERT_TRUE(processEventsUntil(ui, [&] { return ListView_GetItemCount(list()) == kRows; }));
    EXPECT_EQ(listCell(list(), 0, 0), L"1");
    EXPECT_EQ(listCell(list(), kRows - 1, 0), L"10000000");
    EXPECT_EQ(listCell(list(), kRows - 1, 1), L"\\我的网盘\\照片");
    EXPECT_EQ(listCell(list(), kRows - 1, 2), L"文件9999999.jpg");
    EXPECT_EQ(listCell(list(), kRows - 1, 3), L"1024");

    ASSERT_TRUE(ListView_EnsureVisible(list(), kRows - 1, FALSE));
    EXPECT_GE(ListView_GetTopIndex(list()) + ListView_GetCountPerPage(list()), kRows - 1);
    ListView_SetItemState(list(), kRows - 1, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(ui.selectedRow(), kRows - 1);

    // A written cell shows; a cleared list starts at its top with nothing selected.
    ui.setCellText(kRows - 1, 2, gb18030("改名.txt"));
    EXPECT_EQ(listCell(list(), kRows - 1, 2), L"改名.txt");
    ui.clearRows();
    EXPECT_EQ(ListView_GetItemCount(list()), 0);
    EXPECT_EQ(ui.selectedRow(), -1);
    // The list has no label of its own: one out of sight names it for screen readers.
    EXPECT_EQ(test::accessibleName(list()), L"文件列表");
}

// A handler that waits for a worker (the list's load) goes on dispatching messages meanwhile,
// and the rows the worker appends reach the list view's count once a frame, not once a batch;
// when the wait ends, the list has every row. Rows the main thread appends are told at once.
TEST_F(MainWindowTest, AWaitedWorkersRowsReachTheListOnceAFrameWhileMessagesGoOn) {
    constexpr int kBatches = 100;
    const HWND listHandle = list();
    static std::vector<int> countsSeen;
    countsSeen.clear();
    s_sampledList = listHandle;
    const UINT_PTR sampler = SetTimer(nullptr, 0, 2, [](HWND, UINT, UINT_PTR, DWORD) {
        countsSeen.push_back(ListView_GetItemCount(s_sampledList));
    });
    ui.waitForWorker([&] {
        for (int batch = 0; batch < kBatches; ++batch) {
            ui.appendRows(std::vector<ListRow>{{std::to_string(batch + 1), "\\", "a.txt", "1"}});
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    KillTimer(nullptr, sampler);

    EXPECT_EQ(ListView_GetItemCount(listHandle), kBatches);
    ASSERT_FALSE(countsSeen.empty()) << "messages were dispatched while the worker ran";
    EXPECT_TRUE(std::any_of(countsSeen.begin(), countsSeen.end(), [](int count) {
        return count > 0 && count < kBatches;
    })) << "rows appear while they load";
    std::vector<int> tellings = countsSeen;
    tellings.erase(std::unique(tellings.begin(), tellings.end()), tellings.end());
    EXPECT_LE(tellings.size(), static_cast<std::size_t>(kBatches / 4))
        << "told once a frame, not once a batch";

    ASSERT_EQ(ui.appendRows(std::vector<ListRow>{{"101", "\\", "b.txt", "1"}}), 1);
    EXPECT_EQ(ListView_GetItemCount(listHandle), kBatches + 1);
}

// What a screen reader says for each control of the main window: the spoken name of the table
// where it has one, else its caption (the list's is also that of the label out of sight that
// names it).
TEST_F(MainWindowTest, ScreenReadersNameEveryControl) {
    for (const ControlLayout& entry : mainLayout().controls) {
        SCOPED_TRACE(std::string(entry.name));
        const std::string_view spoken = entry.spokenName.empty() ? entry.text : entry.spokenName;
        EXPECT_EQ(test::accessibleName(control(entry.name)), wideFromUtf8(spoken));
    }
}

// The names the Qt window's test pins too, the status bar's parts among them.
TEST_F(MainWindowTest, ScreenReadersHearTheNamesBothToolkitsGive) {
    const auto expectSpokenNames = [&](std::span<const test::SpokenControl> table) {
        for (const test::SpokenControl& entry : table) {
            SCOPED_TRACE(entry.control);
            const int part = statusPartOf(entry.control);
            const std::wstring spoken =
                part >= 0 ? test::accessibleName(control(controls::kStatusBar.name), part + 1)
                          : test::accessibleName(control(entry.control));
            EXPECT_EQ(spoken, wideFromUtf8(entry.name));
        }
    };
    expectSpokenNames(test::kMainWindowSpokenNames);
    test::showSpokenValues(ui);
    expectSpokenNames(test::kMainWindowSpokenValues);
    // What a screen reader reads as the value stays the control's own text.
    EXPECT_EQ(windowText(control("标签2")), L"12/2000");
    EXPECT_EQ(window().statusBar()->text(1), L"2000");
    ui.setCaption(controls::kMirrorProgress, "");
    EXPECT_EQ(test::accessibleName(control("标签2")), L"进度");
}

TEST_F(MainWindowTest, WorkerWritesArriveInOrderAndAMainThreadWriteIsNotOvertaken) {
    constexpr int kWrites = 20'000;
    std::thread worker([this] {
        for (int i = 1; i <= kWrites; ++i) {
            ui.setCaption(controls::kMirrorProgress,
                          std::to_string(i) + "/" + std::to_string(kWrites));
        }
        ui.setCaption(controls::kFailedRowsNote, gb18030("未能创建 3 项"));
        ui.setEnabled(controls::kMirrorButton, true);
    });
    worker.join();
    // Nothing lands before the main thread handles its messages.
    EXPECT_EQ(windowText(control("标签2")), L"");
    ASSERT_TRUE(processEventsUntil(ui, [&] { return IsWindowEnabled(control("按钮1")) != 0; }));
    EXPECT_EQ(windowText(control("标签2")), L"20000/20000");
    EXPECT_EQ(window().statusBar()->text(2), L"未能创建 3 项");

    // A worker write still waiting when the main thread writes the same control is dropped.
    std::thread late([this] { ui.setCaption(controls::kMirrorProgress, "1/2"); });
    late.join();
    ui.setCaption(controls::kMirrorProgress, "");
    ui.setEnabled(controls::kMirrorButton, false);
    std::thread marker([this] { ui.setCaption(controls::kPlaceholderProgress, "done"); });
    marker.join();
    ASSERT_TRUE(processEventsUntil(ui, [&] { return windowText(control("标签3")) == L"done"; }));
    EXPECT_EQ(windowText(control("标签2")), L"");
    EXPECT_FALSE(IsWindowEnabled(control("按钮1")));
}

TEST_F(MainWindowTest, EscAsksTheCloseQuestionAndARefusalKeepsTheWindow) {
    int asked = 0;
    bool answer = false;
    WindowBindings bindings;
    bindings.canClose = [&] {
        ++asked;
        return answer;
    };
    ui.bindWindow(WindowId::Main, std::move(bindings));
    bool lastGone = false;
    ui.setLastWindowGone([&] { lastGone = true; });
    SetFocus(list());
    PostMessageW(list(), WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(processEventsUntil(ui, [&] { return asked == 1; }));
    EXPECT_NE(ui.window(WindowId::Main), nullptr);
    EXPECT_FALSE(lastGone);

    answer = true;
    PostMessageW(window().handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(processEventsUntil(ui, [&] { return lastGone; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ui.window(WindowId::Main), nullptr);
}

TEST_F(MainWindowTest, ClicksAndMenuCommandsReachTheirBoundHandlers) {
    std::vector<std::string> ran;
    WindowBindings bindings;
    bindings.clicks = {{"按钮4", [&] { ran.push_back("按钮4"); }},
                       {"按钮2", [&] { ran.push_back("按钮2"); }}};
    bindings.menuCommands = {{"删除员工", [&] { ran.push_back("删除员工"); }}};
    ui.bindWindow(WindowId::Main, std::move(bindings));
    SendMessageW(control("按钮4"), BM_CLICK, 0, 0);
    // 按钮2 lies out of sight, but a click still runs its handler.
    SendMessageW(control("按钮2"), BM_CLICK, 0, 0);
    SendMessageW(window().handle(), WM_COMMAND, window().menus().commandId("删除员工"), 0);
    // A disabled button is not clicked.
    SendMessageW(control("按钮1"), BM_CLICK, 0, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"按钮4", "按钮2", "删除员工"}));
}

TEST_F(MainWindowTest, LoadingAnOpenWindowOnlyBringsItToTheFront) {
    int created = 0;
    WindowBindings bindings;
    bindings.created = [&] { ++created; };
    ui.bindWindow(WindowId::Main, std::move(bindings));
    HWND first = window().handle();
    ShowWindow(first, SW_MINIMIZE);
    ui.loadWindow(WindowId::Main);
    EXPECT_EQ(window().handle(), first);
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(IsIconic(first));
}

TEST_F(MainWindowTest, StatusBarAndTabPagesIgnoreWhatDoesNotExist) {
    ui.setStatusText(1, "42");
    ui.setStatusText(7, "nothing");
    EXPECT_EQ(window().statusBar()->text(1), L"42");
    ui.setTabPageVisible(2, false);
    ui.setTabPageVisible(3, true);
    // Hiding the last visible page is refused.
    ui.setTabPageVisible(0, false);
    EXPECT_EQ(TabCtrl_GetItemCount(control("高级选择夹1")), 1);
}

} // namespace
} // namespace lindquay

#include "app/win32/Win32Program.h"

#include "BoxAnswerer.h"
#include "SampleCache.h"
#include "WaitFor.h"
#include "ui/ControlNames.h"
#include "ui/win32/LayoutWindow.h"
#include "ui/win32/WideText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace lindquay {
namespace {

using test::BoxAnswerer;
using test::processEventsUntil;

// The program on the Win32 windows, in a run folder of its own with a Chinese name and a
// space, as the binding table wires it.
class Win32ProgramTest : public testing::Test {
protected:
    Win32ProgramTest() { std::filesystem::current_path(runFolder); }
    ~Win32ProgramTest() override {
        std::filesystem::current_path(startedIn);
        std::error_code ignored;
        std::filesystem::remove_all(runFolder, ignored);
        // The end of the last window asks the message loop to end; nothing loops here.
        MSG quit{};
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // A folder of this test's own: test programs that run at the same time in one Wine prefix
    // share its temporary folder, and one would remove the other's cache under its feet.
    static std::filesystem::path freshFolder() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                                 (L"程序 目录 win32 " + std::to_wstring(random()));
            if (std::filesystem::create_directory(folder)) {
                return folder;
            }
        }
        throw std::runtime_error("cannot make a run folder");
    }

    void writeSampleCache(int entries) {
        sample::TreeShape shape;
        shape.entries = entries;
        const std::u8string path = (runFolder / L"BaiduYunCacheFileV0.db").u8string();
        ASSERT_FALSE(sample::writeCacheDatabase(std::string(path.begin(), path.end()),
                                                sample::generateTree(shape)));
    }

    // Null once the main window has gone: a test asserts it is there before using it.
    LayoutWindow* mainWindow() { return program.ui().window(WindowId::Main); }
    // A control of the main window; null, and the test failed, when the window has gone.
    HWND control(const char* name) {
        LayoutWindow* main = mainWindow();
        if (main == nullptr) {
            ADD_FAILURE() << "the main window has gone; wanted " << name;
            return nullptr;
        }
        return main->control(name);
    }

    // Clicks 按钮4 and answers the box that follows with OK; answers the box's text.
    std::wstring startAndRead() {
        program.start();
        if (mainWindow() == nullptr) {
            return L"(no main window)";
        }
        BoxAnswerer boxes;
        boxes.then(BoxAnswerer::command(IDOK));
        SendMessageW(control("按钮4"), BM_CLICK, 0, 0);
        return boxes.seen().empty() ? L"(no box)" : boxes.seen()[0].text;
    }

    std::filesystem::path startedIn = std::filesystem::current_path();
    std::filesystem::path runFolder = freshFolder();
    std::vector<int> endedWith;
    Win32Program program{
        {fromWide(runFolder.wstring()), [this](int code) { endedWith.push_back(code); }, ""}};
};

TEST_F(Win32ProgramTest, ReadsTheListAndMirrorsItOnAWorkerThread) {
    writeSampleCache(300);
    EXPECT_EQ(startAndRead(), L"读取完毕可以其他操作！");
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(runFolder / L"网盘本地镜像"));
    EXPECT_EQ(program.ui().rowCount(), 300);
    EXPECT_EQ(mainWindow()->statusBar()->text(1), L"300");
    EXPECT_TRUE(IsWindowEnabled(control("按钮1")));
    EXPECT_TRUE(IsWindowEnabled(control("按钮3")));

    SendMessageW(control("按钮1"), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(control("按钮1")));
    // The worker's last writes: the progress at the end, then 按钮1 enabled again.
    ASSERT_TRUE(processEventsUntil(program.ui(), [&] {
        return mainWindow() == nullptr ||
               (IsWindowEnabled(control("按钮1")) && windowText(control("标签2")) == L"300/300");
    }));
    ASSERT_NE(mainWindow(), nullptr);
    std::size_t made = 0;
    for (auto entry = std::filesystem::recursive_directory_iterator(runFolder / L"网盘本地镜像");
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        ++made;
    }
    EXPECT_EQ(made, 300u);
}

TEST_F(Win32ProgramTest, WithoutTheCacheFileTheProgramSaysSoAndEnds) {
    EXPECT_EQ(startAndRead(), L"数据库打开失败！");
    EXPECT_EQ(endedWith, std::vector<int>{0});
}

TEST_F(Win32ProgramTest, HiddenMenuCommandsOpenTheRecordEditor) {
    program.start();
    ASSERT_NE(mainWindow(), nullptr);
    SendMessageW(mainWindow()->handle(), WM_COMMAND,
                 mainWindow()->menus().commandId(menus::kAddRecord), 0);
    LayoutWindow* editor = program.ui().window(WindowId::RecordEditor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(windowText(editor->handle()), L"新增用户");
    EXPECT_EQ(windowText(editor->control("按钮_确定")), L"添加");
    EXPECT_EQ(windowText(editor->control("编辑框_简介")), L"暂无介绍");
    // The editor is a drop area for files.
    EXPECT_NE(program.ui().dropTarget(WindowId::RecordEditor), nullptr);
    SendMessageW(editor->control("按钮_取消"), BM_CLICK, 0, 0);
    ASSERT_TRUE(processEventsUntil(
        program.ui(), [&] { return program.ui().window(WindowId::RecordEditor) == nullptr; }));
    EXPECT_NE(program.ui().window(WindowId::Main), nullptr);
}

TEST_F(Win32ProgramTest, TheExitQuestionKeepsTheWindowOnCancelAndEndsTheLoopOnOk) {
    program.start();
    ASSERT_NE(mainWindow(), nullptr);
    HWND main = mainWindow()->handle();
    BoxAnswerer boxes;
    boxes.then(BoxAnswerer::key(VK_ESCAPE));
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(main));
    boxes.then(BoxAnswerer::command(IDOK));
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main));
    ASSERT_EQ(boxes.seen().size(), 2u);
    EXPECT_EQ(boxes.seen()[1].caption, L"提示");
    EXPECT_EQ(boxes.seen()[1].text, L"您确定退出程序吗?");
    // The last window is gone: the message loop is asked to end with exit code 0.
    MSG quit{};
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

} // namespace
} // namespace lindquay

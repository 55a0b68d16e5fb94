/*
 * Drives Win32Ui's modal message box, input box and open-file dialog on the test's main thread
 * while a BoxAnswerer, on a thread of its own, finds each box as it appears, reads what it shows
 * and closes it by key, command or close box. Each answer is queued with then() before the call
 * that shows the box, since that call returns only once the box has been closed. The tests then
 * check the value the call returns, what it wrote back, and the captions and texts recorded while
 * the box was open.
 */
#include "ui/win32/Win32Ui.h"

#include "BoxAnswerer.h"
#include "text/Encoding.h"
#include "ui/MessageBoxStyle.h"
#include "ui/win32/InputBox.h"
#include "ui/win32/WideText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lindquay {
namespace {

using test::BoxAnswerer;

// Boxes that only inform answer kOk however they are closed; the question answers kOk only through
// its OK button, and Esc, the close box and Cancel all give kCancel.
TEST(MessageBoxTest, EachStyleAnswersByHowItWasClosed) {
    struct Case {
        int style;
        const char* how;
        BoxAnswerer::Answer close;
        int result;
    };
    const Case cases[] = {
        {MessageBoxStyle::kNote, "Esc", BoxAnswerer::key(VK_ESCAPE), MessageBoxResult::kOk},
        {MessageBoxStyle::kStop, "close box", BoxAnswerer::closeBox(), MessageBoxResult::kOk},
        {MessageBoxStyle::kInformation, "Enter", BoxAnswerer::key(VK_RETURN),
         MessageBoxResult::kOk},
        {MessageBoxStyle::kQuestion, "Esc", BoxAnswerer::key(VK_ESCAPE), MessageBoxResult::kCancel},
        {MessageBoxStyle::kQuestion, "close box", BoxAnswerer::closeBox(),
         MessageBoxResult::kCancel},
        {MessageBoxStyle::kQuestion, "Cancel", BoxAnswerer::command(IDCANCEL),
         MessageBoxResult::kCancel},
        {MessageBoxStyle::kQuestion, "OK", BoxAnswerer::command(IDOK), MessageBoxResult::kOk},
    };
    Win32Ui ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", " << c.how);
        // A new answerer per case starts with an empty record, so the one seen box belongs to this
        // case; its destructor stops and joins its thread.
        BoxAnswerer boxes;
        boxes.then(c.close);
        // The strings go in as GB18030 and are read back from the box as wide text, so the check
        // also covers their conversion.
        EXPECT_EQ(ui.messageBox(gb18030("您确定退出程序吗?"), c.style, gb18030("提示")), c.result);
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].caption, L"提示");
        EXPECT_EQ(boxes.seen()[0].text, L"您确定退出程序吗?");
    }
}

TEST(MessageBoxTest, TheButtonsAreTheSystemsOwnInItsLanguage) {
    Win32Ui ui;
    BoxAnswerer boxes;
    std::wstring ok;
    std::wstring cancel;
    boxes.then([&](HWND box) {
        ok = windowText(GetDlgItem(box, IDOK));
        cancel = windowText(GetDlgItem(box, IDCANCEL));
        // The captions are read first, then the box is cancelled by running the stock answer
        // directly on it.
        BoxAnswerer::command(IDCANCEL)(box);
    });
    EXPECT_EQ(
        ui.messageBox(gb18030("你确定要删除吗？"), MessageBoxStyle::kQuestion, gb18030("提示")),
        MessageBoxResult::kCancel);
    // The captions come from the system in its user interface language, so exact texts are checked
    // only on a Chinese one.
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE) {
        EXPECT_EQ(ok, L"确定");
        EXPECT_EQ(cancel, L"取消");
    } else {
        EXPECT_FALSE(ok.empty());
        EXPECT_FALSE(cancel.empty());
    }
}

TEST(MessageBoxTest, WithoutTitleTheBoxIsCaptionedInformation) {
    Win32Ui ui;
    BoxAnswerer boxes;
    boxes.then(BoxAnswerer::command(IDOK));
    EXPECT_EQ(
        ui.messageBox(gb18030("读取完毕可以其他操作！"), MessageBoxStyle::kNote, std::nullopt),
        MessageBoxResult::kOk);
    ASSERT_EQ(boxes.seen().size(), 1u);
    // With no title given, the caption is the fixed default shown here rather than an empty one.
    EXPECT_EQ(boxes.seen()[0].caption, L"信息：");
    EXPECT_EQ(boxes.seen()[0].text, L"读取完毕可以其他操作！");
}

// Types into the input box's field, then closes it the given way.
BoxAnswerer::Answer typeThen(std::wstring text, BoxAnswerer::Answer close) {
    return [text = std::move(text), close = std::move(close)](HWND box) {
        // Sent rather than posted: the call waits until the box's thread has set the text, so the
        // close posted next finds the field filled.
        SendMessageW(GetDlgItem(box, kInputBoxFieldId), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(text.c_str()));
        close(box);
    };
}

TEST(InputBoxTest, OkTakesTheTypedTextAndEveryOtherWayLeavesTheValue) {
    struct Case {
        const char* how;
        InputMode mode;
        BoxAnswerer::Answer answer;
        bool accepted;
        const char* valueAfter;
    };
    // Only the accepting ways, OK and Enter, write the field into value, even when it is empty;
    // every other way leaves the old value set below.
    const Case cases[] = {
        {"OK", InputMode::Plain, typeThen(L"新密码", BoxAnswerer::command(IDOK)), true, "新密码"},
        {"masked, Enter", InputMode::Masked, typeThen(L"秘密", BoxAnswerer::key(VK_RETURN)), true,
         "秘密"},
        {"OK on an emptied field", InputMode::Masked, typeThen(L"", BoxAnswerer::command(IDOK)),
         true, ""},
        {"Cancel", InputMode::Plain, typeThen(L"x", BoxAnswerer::command(IDCANCEL)), false, "旧值"},
        {"Esc", InputMode::Masked, typeThen(L"x", BoxAnswerer::key(VK_ESCAPE)), false, "旧值"},
        {"close box", InputMode::Plain, typeThen(L"x", BoxAnswerer::closeBox()), false, "旧值"},
    };
    Win32Ui ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        BoxAnswerer boxes;
        LONG_PTR fieldStyle = 0;
        std::wstring initialText;
        DWORD selectionEnd = 0;
        std::wstring okCaption;
        std::wstring cancelCaption;
        boxes.then([&, answer = c.answer](HWND box) {
            okCaption = windowText(GetDlgItem(box, IDOK));
            cancelCaption = windowText(GetDlgItem(box, IDCANCEL));
            HWND field = GetDlgItem(box, kInputBoxFieldId);
            fieldStyle = GetWindowLongPtrW(field, GWL_STYLE);
            initialText = windowText(field);
            // With a null start pointer only the end of the selection is written; 2 is the length
            // of the two-character initial text.
            SendMessageW(field, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selectionEnd));
            answer(box);
        });
        std::string value = gb18030("旧值");
        EXPECT_EQ(ui.inputBox(gb18030("请输入管理密码"), gb18030("进入管理"), gb18030("初始"),
                              value, c.mode),
                  c.accepted);
        EXPECT_EQ(value, gb18030(c.valueAfter));
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].caption, L"进入管理");
        EXPECT_EQ(okCaption, L"确认输入(&O)");
        EXPECT_EQ(cancelCaption, L"取消(&C)");
        EXPECT_EQ((fieldStyle & ES_PASSWORD) != 0, c.mode == InputMode::Masked);
        // The field starts with the initial text, all of it selected.
        EXPECT_EQ(initialText, L"初始");
        EXPECT_EQ(selectionEnd, 2u);
    }
}

TEST(InputBoxTest, TheProgramsWindowsTakeNoInputWhileItIsShown) {
    Win32Ui ui;
    ui.loadWindow(WindowId::Main);
    HWND main = ui.windowHandle(WindowId::Main);
    bool enabledMeanwhile = true;
    BoxAnswerer boxes;
    boxes.then([&](HWND box) {
        // Read from the answerer's thread while the box is up, so it sees the main window's state
        // during the modal loop; the check after the call sees it enabled again.
        enabledMeanwhile = IsWindowEnabled(main) != FALSE;
        BoxAnswerer::command(IDCANCEL)(box);
    });
    std::string value;
    EXPECT_FALSE(ui.inputBox("prompt", "title", "", value, InputMode::Plain));
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(main));
}

// The open-file dialog's own controls: the file name box and the list of filters.
constexpr int kFileNameBox = 0x47C; // cmb13
constexpr int kFilterList = 0x470;  // cmb1

// Reads one entry of a combo box's list as shown; used for the first entry of the filter list.
std::wstring comboEntry(HWND combo, int index) {
    wchar_t text[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(OpenFileDialogTest, OkGivesTheFullPathAndCancelKeepsTheNameThatPrefillsTheNextShowing) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / L"lindquay 对话框测试";
    // Cleared first so that nothing left from an earlier run lies in the folder the dialog
    // browses.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path picture = folder / L"照片 a.jpg";
    std::ofstream(picture) << "jpg";
    const std::wstring picturePath = picture.wstring();
    // The dialog may leave the current directory in the folder it browsed.
    const std::filesystem::path startedIn = std::filesystem::current_path();

    Win32Ui ui;
    // The filter is a shown name and a pattern joined by a bar; the dialog must list it as one
    // filter under that name.
    const FileDialogRequest request{fromWide(folder.wstring()), gb18030("图片格式（*.jpg）|*.jpg")};
    std::string fileName;
    std::wstring prefilled = L"(not seen)";
    std::wstring filter;
    int filters = 0;
    BoxAnswerer boxes;
    boxes.then([&](HWND box) {
        prefilled = windowText(GetDlgItem(box, kFileNameBox));
        filters = static_cast<int>(SendMessageW(GetDlgItem(box, kFilterList), CB_GETCOUNT, 0, 0));
        filter = comboEntry(GetDlgItem(box, kFilterList), 0);
        // The full path is written into the name box and OK is posted, as if a user had typed the
        // path and pressed OK.
        SetDlgItemTextW(box, kFileNameBox, picturePath.c_str());
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ASSERT_TRUE(ui.openFileDialog(request, fileName));
    EXPECT_EQ(fileName, fromWide(picturePath));
    // fileName starts empty, so the first showing prefills nothing.
    EXPECT_EQ(prefilled, L"");
    EXPECT_EQ(filters, 1);
    EXPECT_EQ(filter, L"图片格式（*.jpg）");

    boxes.then([&](HWND box) {
        prefilled = windowText(GetDlgItem(box, kFileNameBox));
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    // Cancel returns false and leaves fileName holding the path accepted before.
    EXPECT_FALSE(ui.openFileDialog(request, fileName));
    EXPECT_EQ(fileName, fromWide(picturePath));
    // The name box starts with the file chosen last time.
    EXPECT_NE(prefilled.find(L"照片 a.jpg"), std::wstring::npos) << prefilled;
    std::filesystem::current_path(startedIn);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace lindquay

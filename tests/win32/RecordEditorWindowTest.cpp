/*
 * Checks the record editor window that Win32Ui builds from its layout table: its frame, each
 * control's place, caption and enabled state, the labels and screen reader names of the edit
 * boxes, edit text kept in GB18030, file drops, destruction and reloading, and Esc and Enter. The
 * fixture loads the window before each test; a test binds its handlers with bindWindow and then
 * drives it with real Win32 messages. Handlers for drops and destruction run only once the queue
 * is pumped by processEvents or processEventsUntil.
 */
#include "ui/win32/Win32Ui.h"

#include "FileDrops.h"
#include "WaitFor.h"
#include "WindowProbe.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/WindowTable.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/LayoutWindow.h"
#include "ui/win32/WideText.h"

#include <ole2.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace lindquay {
namespace {

using test::dropOn;
using test::fileDrop;
using test::placeInTable;
using test::Placement;
using test::placementOf;
using test::processEventsUntil;
using test::textDrop;

const WindowLayout& editorLayout() {
    return windowLayout(WindowId::RecordEditor);
}

bool isEditBox(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit;
}

// An edit box of the table and the caption of the label made right before it, which names it
// for a screen reader.
struct LabelledEdit {
    const ControlLayout& edit;
    std::string_view label;
};

// Pairs each edit box with the caption of the control just before it in the table. The loop starts
// at 1 because the first control has nothing before it, so an edit box placed first would get no
// pair.
std::vector<LabelledEdit> labelledEdits() {
    std::vector<LabelledEdit> edits;
    const auto controls = editorLayout().controls;
    for (std::size_t i = 1; i < controls.size(); ++i) {
        if (isEditBox(controls[i].kind)) {
            edits.push_back({controls[i], controls[i - 1].text});
        }
    }
    return edits;
}

// The label before a control in the order of its siblings, which a screen reader takes as its
// name.
HWND labelBefore(HWND control) {
    // With no sibling before it, previous is null, GetClassNameW fails and leaves the buffer
    // zeroed, and the result is null. The class name is compared without regard to case, and a
    // longer name cut to 31 characters still never matches.
    HWND previous = GetWindow(control, GW_HWNDPREV);
    wchar_t className[32] = {};
    GetClassNameW(previous, className, std::size(className));
    return _wcsicmp(className, L"Static") == 0 ? previous : nullptr;
}

class RecordEditorWindowTest : public testing::Test {
protected:
    // Every test starts with the editor open; tests that destroy it call loadWindow again before
    // using it.
    RecordEditorWindowTest() { ui.loadWindow(WindowId::RecordEditor); }

    // Dereferences without a check, so it holds only while the editor is open.
    LayoutWindow& window() { return *ui.window(WindowId::RecordEditor); }
    HWND control(std::string_view name) { return window().control(name); }

    Win32Ui ui;
};

TEST_F(RecordEditorWindowTest, OpensWithTheLayoutsPlacesTextsAndLabelledEditBoxes) {
    const UINT dpi = window().dpi();
    EXPECT_EQ(windowText(window().handle()), wideFromUtf8(editorLayout().caption));
    const Placement outer = placementOf(window().handle());
    // The outer size is the layout's size scaled to the window's DPI, so the test passes at any
    // display scale.
    EXPECT_EQ(outer.width, scaledToDpi(editorLayout().width, dpi));
    EXPECT_EQ(outer.height, scaledToDpi(editorLayout().height, dpi));
    const LONG_PTR style = GetWindowLongPtrW(window().handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    // A fixed frame: a close box, but no minimize, maximize or sizing border.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    for (const ControlLayout& entry : editorLayout().controls) {
        SCOPED_TRACE(std::string(entry.name));
        HWND made = control(entry.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(placementOf(made), placeInTable(entry, dpi));
        EXPECT_EQ(windowText(made), wideFromUtf8(entry.text));
        EXPECT_EQ(IsWindowEnabled(made) != FALSE, entry.enabled);
    }
    for (const LabelledEdit& labelled : labelledEdits()) {
        SCOPED_TRACE(std::string(labelled.edit.name));
        HWND box = control(labelled.edit.name);
        HWND label = labelBefore(box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(windowText(label), wideFromUtf8(labelled.label));
        // Each edit box is a tab stop, so the keyboard reaches every field.
        EXPECT_TRUE(GetWindowLongPtrW(box, GWL_STYLE) & WS_TABSTOP);
    }
    const LONG_PTR profile = GetWindowLongPtrW(control("编辑框_简介"), GWL_STYLE);
    EXPECT_TRUE(profile & ES_MULTILINE);
    EXPECT_TRUE(profile & WS_VSCROLL);
}

TEST_F(RecordEditorWindowTest, ScreenReadersNameEachEditBoxAfterItsLabel) {
    for (const LabelledEdit& labelled : labelledEdits()) {
        SCOPED_TRACE(std::string(labelled.edit.name));
        EXPECT_EQ(test::accessibleName(control(labelled.edit.name)), wideFromUtf8(labelled.label));
    }
}

// Every other control (the frame, the labels, the buttons) says what it is by its own caption.
TEST_F(RecordEditorWindowTest, ScreenReadersNameEveryOtherControlByItsCaption) {
    int others = 0;
    for (const ControlLayout& entry : editorLayout().controls) {
        if (isEditBox(entry.kind)) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.name));
        HWND other = control(entry.name);
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(windowText(other).empty());
        EXPECT_EQ(test::accessibleName(other), windowText(other));
        ++others;
    }
    // The table has 20 controls that are not edit boxes; adding or removing one means changing
    // this count.
    EXPECT_EQ(others, 20);
}

TEST_F(RecordEditorWindowTest, EditTextsRoundTripWithLineBreaksAndFourByteCharacters) {
    // The text covers a line break and a character outside the 16-bit range, a surrogate pair in
    // UTF-16 and four bytes in GB18030. The ui calls take and return GB18030 bytes, while
    // windowText reads wide text.
    const std::string text = gb18030("第一行\r\n第二行 𠀀");
    ui.setEditText(controls::kEditorProfile, text);
    EXPECT_EQ(ui.editText(controls::kEditorProfile), text);
    ui.setEditText(controls::kEditorName, gb18030("张三"));
    EXPECT_EQ(ui.editText(controls::kEditorName), gb18030("张三"));
    ui.setCaption(controls::kEditorWindow, gb18030("新增用户"));
    ui.setCaption(controls::kEditorConfirm, gb18030("添加"));
    EXPECT_EQ(windowText(window().handle()), L"新增用户");
    EXPECT_EQ(windowText(control("按钮_确定")), L"添加");
}

TEST_F(RecordEditorWindowTest, DroppedFilesRaiseTheGotFileEventWithTheirPaths) {
    std::vector<std::string> dropped;
    WindowBindings bindings;
    bindings.filesDropped = [&](const std::string& files) { dropped.push_back(files); };
    ui.bindWindow(WindowId::RecordEditor, std::move(bindings));
    // Binding handlers makes no drop target; it exists only after registerDropTarget, and a second
    // registration is refused.
    EXPECT_EQ(ui.dropTarget(WindowId::RecordEditor), nullptr);
    ASSERT_TRUE(ui.registerDropTarget(WindowId::RecordEditor));
    EXPECT_FALSE(ui.registerDropTarget(WindowId::RecordEditor)); // registered already
    IDropTarget* target = ui.dropTarget(WindowId::RecordEditor);
    ASSERT_NE(target, nullptr);

    IDataObject* one = fileDrop({L"C:\\p\\照片 a.jpg"});
    ASSERT_NE(one, nullptr);
    // dropOn answers the effect the target reports: a copy for files.
    EXPECT_EQ(dropOn(*target, one), static_cast<DWORD>(DROPEFFECT_COPY));
    one->Release();
    IDataObject* two = fileDrop({L"C:\\p\\a.jpg", L"C:\\p\\b.png"});
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(dropOn(*target, two), static_cast<DWORD>(DROPEFFECT_COPY));
    two->Release();
    // The drops have returned to their source before their handlers run.
    EXPECT_TRUE(dropped.empty());
    ui.processEvents();
    // One file arrives as its bare path; several arrive as each path followed by CRLF, the last
    // one included.
    EXPECT_EQ(dropped, (std::vector<std::string>{gb18030("C:\\p\\照片 a.jpg"),
                                                 "C:\\p\\a.jpg\r\nC:\\p\\b.png\r\n"}));

    // Anything but files is refused over the whole window.
    IDataObject* text = textDrop(L"C:\\p\\a.jpg");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(dropOn(*target, text), static_cast<DWORD>(DROPEFFECT_NONE));
    text->Release();
    ui.processEvents();
    // The refused text drop raised no event, so the count stays at the two earlier drops.
    EXPECT_EQ(dropped.size(), 2u);
}

// The handler runs inside the click, and right after destroyWindow the window is still listed, so
// destruction waits for the queue. The first window was loaded before binding, so the single count
// of created comes from the fresh window, and the bindings outlive the destroyed one.
TEST_F(RecordEditorWindowTest, ADestroyedWindowGoesAfterItsHandlerAndIsMadeAfreshNextTime) {
    int created = 0;
    bool stillOpenAfterDestroy = false;
    WindowBindings bindings;
    bindings.created = [&] { ++created; };
    bindings.clicks = {{"按钮_取消", [&] {
                            ui.destroyWindow(WindowId::RecordEditor);
                            stillOpenAfterDestroy = ui.window(WindowId::RecordEditor) != nullptr;
                        }}};
    ui.bindWindow(WindowId::RecordEditor, std::move(bindings));
    bool lastGone = false;
    ui.setLastWindowGone([&] { lastGone = true; });
    HWND first = window().handle();
    // SendMessageW runs the click handler before it returns.
    SendMessageW(control("按钮_取消"), BM_CLICK, 0, 0);
    EXPECT_TRUE(stillOpenAfterDestroy);
    ASSERT_TRUE(processEventsUntil(ui, [&] { return !IsWindow(first); }));
    EXPECT_TRUE(lastGone);
    ui.loadWindow(WindowId::RecordEditor);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(windowText(control("编辑框_图片")), L"0");
}

// Made afresh while marked for destruction, the only window open is replaced, not gone: the
// program goes on.
TEST_F(RecordEditorWindowTest, AWindowMadeAfreshInItsOwnPlaceIsNoLastWindowGone) {
    WindowBindings bindings;
    bindings.clicks = {{"按钮_取消", [&] {
                            ui.destroyWindow(WindowId::RecordEditor);
                            // The destroyed window is still marked for destruction when its
                            // successor is loaded in the same handler.
                            ui.loadWindow(WindowId::RecordEditor);
                        }}};
    ui.bindWindow(WindowId::RecordEditor, std::move(bindings));
    int lastGone = 0;
    ui.setLastWindowGone([&] { ++lastGone; });
    HWND first = window().handle();
    SendMessageW(control("按钮_取消"), BM_CLICK, 0, 0);
    ui.processEvents();
    EXPECT_FALSE(IsWindow(first));
    ASSERT_NE(ui.window(WindowId::RecordEditor), nullptr);
    // The old window is gone, but a new one stands in its place, so no last-window event is
    // raised.
    EXPECT_EQ(lastGone, 0);
}

TEST_F(RecordEditorWindowTest, EscClosesTheWindowWithoutAskingFromAnyField) {
    for (const char* field : {"编辑框_姓名", "编辑框_简介", "按钮_上传"}) {
        SCOPED_TRACE(field);
        ui.loadWindow(WindowId::RecordEditor);
        HWND editor = window().handle();
        SetFocus(control(field));
        // Posted rather than sent, the key goes through the message loop, where the window's key
        // handling sees it; the 1 in lParam is the repeat count.
        PostMessageW(control(field), WM_KEYDOWN, VK_ESCAPE, 1);
        ASSERT_TRUE(processEventsUntil(ui, [&] { return !IsWindow(editor); }));
        EXPECT_EQ(ui.window(WindowId::RecordEditor), nullptr);
    }
}

TEST_F(RecordEditorWindowTest, EnterStartsANewLineInTheProfileAndPressesNoButton) {
    int confirmed = 0;
    WindowBindings bindings;
    bindings.clicks = {{"按钮_确定", [&] { ++confirmed; }}};
    ui.bindWindow(WindowId::RecordEditor, std::move(bindings));
    // Cleared first, so one Enter must leave exactly CRLF.
    ui.setEditText(controls::kEditorProfile, "");
    HWND profile = control("编辑框_简介");
    SetFocus(profile);
    const UINT scanCode = MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC);
    // lParam carries a repeat count of 1 and the scan code in bits 16 to 23, like a real key
    // press.
    PostMessageW(profile, WM_KEYDOWN, VK_RETURN, 1 | (scanCode << 16));
    ASSERT_TRUE(processEventsUntil(ui, [&] { return windowText(profile) == L"\r\n"; }));

    // A button reached with Tab is focused and marked as the default one by the dialog keys.
    HWND confirm = control("按钮_确定");
    SetFocus(confirm);
    // TRUE asks the button to redraw with its new default style.
    SendMessageW(confirm, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    PostMessageW(confirm, WM_KEYDOWN, VK_RETURN, 1 | (scanCode << 16));
    // A marker posted after the key: once it is handled, so is the key.
    bool handled = false;
    PostMessageW(window().handle(), WM_NULL, 0, 0);
    ASSERT_TRUE(processEventsUntil(ui, [&] {
        MSG pending{};
        // An empty queue means the marker and the Enter before it have both been dispatched.
        handled = !PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
        return handled;
    }));
    // Enter on the focused default button clicked nothing, and the editor stayed open.
    EXPECT_EQ(confirmed, 0);
    EXPECT_NE(ui.window(WindowId::RecordEditor), nullptr);
}

} // namespace
} // namespace lindquay

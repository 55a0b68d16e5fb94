#include "ui/win32/Win32Ui.h"

#include "WaitFor.h"
#include "WindowProbe.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/LayoutWindow.h"
#include "ui/win32/WindowLayout.h"

#include <shlobj.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lindquay {
namespace {

using test::Placement;
using test::placementOf;
using test::processEventsUntil;
using test::windowText;

struct ExpectedEdit {
    const char* name;
    Placement place;
    const wchar_t* text;
    // The caption of the label right before it, which names it for a screen reader.
    const wchar_t* label;
};

constexpr ExpectedEdit kEdits[] = {
    {"编辑框_id", {53, 27, 114, 20}, L"", L"ID："},
    {"编辑框_姓名", {53, 60, 177, 20}, L"", L"姓名："},
    {"编辑框_性别", {53, 95, 177, 20}, L"", L"性别："},
    {"编辑框_职务", {53, 130, 177, 20}, L"", L"职务："},
    {"编辑框_图片", {53, 168, 177, 20}, L"0", L"图片："},
    {"编辑框_好评", {53, 208, 177, 20}, L"0", L"好评："},
    {"编辑框_差评", {53, 240, 177, 20}, L"0", L"差评："},
    {"编辑框_一般", {53, 269, 177, 20}, L"0", L"一般："},
    {"编辑框_简介", {55, 302, 254, 113}, L"暂无介绍", L"简介："},
};

struct ExpectedControl {
    const char* name;
    Placement place;
    const wchar_t* text;
};

constexpr ExpectedControl kOthers[] = {
    {"分组框1", {3, 4, 317, 452}, L"用户信息"},    {"标签8", {173, 28, 88, 16}, L"* 员工ID"},
    {"标签15", {240, 269, 65, 16}, L"* 员工一般"}, {"按钮_上传", {248, 166, 48, 22}, L"上传"},
    {"按钮_确定", {162, 425, 47, 20}, L"修改"},    {"按钮_取消", {238, 424, 47, 20}, L"取消"},
};

Placement scaled(const Placement& place, UINT dpi) {
    return {scaledToDpi(place.left, dpi), scaledToDpi(place.top, dpi),
            scaledToDpi(place.width, dpi), scaledToDpi(place.height, dpi)};
}

// The label before a control in the order of its siblings, which a screen reader takes as its
// name.
HWND labelBefore(HWND control) {
    HWND previous = GetWindow(control, GW_HWNDPREV);
    wchar_t className[32] = {};
    GetClassNameW(previous, className, std::size(className));
    return _wcsicmp(className, L"Static") == 0 ? previous : nullptr;
}

class RecordEditorWindowTest : public testing::Test {
protected:
    RecordEditorWindowTest() { ui.loadWindow(WindowId::RecordEditor); }

    LayoutWindow& window() { return *ui.window(WindowId::RecordEditor); }
    HWND control(const char* name) { return window().control(name); }

    Win32Ui ui;
};

TEST_F(RecordEditorWindowTest, OpensWithTheLayoutsPlacesTextsAndLabelledEditBoxes) {
    const UINT dpi = window().dpi();
    EXPECT_EQ(windowText(window().handle()), L"修改信息");
    const Placement outer = placementOf(window().handle());
    EXPECT_EQ(outer.width, scaledToDpi(329, dpi));
    EXPECT_EQ(outer.height, scaledToDpi(486, dpi));
    const LONG_PTR style = GetWindowLongPtrW(window().handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    for (const ExpectedEdit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        HWND box = control(edit.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(placementOf(box), scaled(edit.place, dpi));
        EXPECT_EQ(windowText(box), edit.text);
        HWND label = labelBefore(box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(windowText(label), edit.label);
        EXPECT_TRUE(GetWindowLongPtrW(box, GWL_STYLE) & WS_TABSTOP);
        EXPECT_EQ(IsWindowEnabled(box) != FALSE, std::string_view(edit.name) != "编辑框_id");
    }
    for (const ExpectedControl& other : kOthers) {
        SCOPED_TRACE(other.name);
        EXPECT_EQ(placementOf(control(other.name)), scaled(other.place, dpi));
        EXPECT_EQ(windowText(control(other.name)), other.text);
    }
    const LONG_PTR profile = GetWindowLongPtrW(control("编辑框_简介"), GWL_STYLE);
    EXPECT_TRUE(profile & ES_MULTILINE);
    EXPECT_TRUE(profile & WS_VSCROLL);
}

TEST_F(RecordEditorWindowTest, ScreenReadersNameEachEditBoxAfterItsLabel) {
    for (const ExpectedEdit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        EXPECT_EQ(test::accessibleName(control(edit.name)), edit.label);
    }
}

// Every other control (the frame, the labels, the buttons) says what it is by its own caption.
TEST_F(RecordEditorWindowTest, ScreenReadersNameEveryOtherControlByItsCaption) {
    int others = 0;
    for (const ControlLayout& entry : recordEditorLayout().controls) {
        const std::string name(entry.name);
        if (entry.kind == ControlKind::Edit || entry.kind == ControlKind::MultiLineEdit) {
            continue;
        }
        SCOPED_TRACE(name);
        HWND other = control(name.c_str());
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(windowText(other).empty());
        EXPECT_EQ(test::accessibleName(other), windowText(other));
        ++others;
    }
    EXPECT_EQ(others, 20);
}

TEST_F(RecordEditorWindowTest, EditTextsRoundTripWithLineBreaksAndFourByteCharacters) {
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

// A data object such as OLE hands to a drop target: what the clipboard holds, put there as
// a file list (CF_HDROP) or as text.
IDataObject* clipboardData(UINT format, HGLOBAL memory) {
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return nullptr;
    }
    EmptyClipboard();
    SetClipboardData(format, memory);
    CloseClipboard();
    IDataObject* data = nullptr;
    return SUCCEEDED(OleGetClipboard(&data)) ? data : nullptr;
}

IDataObject* fileDrop(const std::vector<std::wstring>& paths) {
    std::size_t characters = 1;
    for (const std::wstring& path : paths) {
        characters += path.size() + 1;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                 sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES));
    for (const std::wstring& path : paths) {
        std::memcpy(names, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        names += path.size() + 1;
    }
    GlobalUnlock(memory);
    return clipboardData(CF_HDROP, memory);
}

IDataObject* textDrop(const std::wstring& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    return clipboardData(CF_UNICODETEXT, memory);
}

// Drags the data over the window and drops it, as OLE does; answers the effect of the drop.
DWORD dropOn(IDropTarget& target, IDataObject* data) {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target.DragEnter(data, MK_LBUTTON, {10, 10}, &effect);
    if (effect == DROPEFFECT_NONE) {
        target.DragLeave();
        return effect;
    }
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target.DragOver(MK_LBUTTON, {12, 12}, &effect);
    target.Drop(data, 0, {12, 12}, &effect);
    return effect;
}

TEST_F(RecordEditorWindowTest, DroppedFilesRaiseTheGotFileEventWithTheirPaths) {
    std::vector<std::string> dropped;
    ui.setDropHandler(WindowId::RecordEditor,
                      [&](const std::string& files) { dropped.push_back(files); });
    EXPECT_EQ(ui.dropTarget(WindowId::RecordEditor), nullptr);
    ASSERT_TRUE(ui.registerDropTarget(WindowId::RecordEditor));
    EXPECT_FALSE(ui.registerDropTarget(WindowId::RecordEditor)); // registered already
    IDropTarget* target = ui.dropTarget(WindowId::RecordEditor);
    ASSERT_NE(target, nullptr);

    IDataObject* one = fileDrop({L"C:\\p\\照片 a.jpg"});
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(dropOn(*target, one), static_cast<DWORD>(DROPEFFECT_COPY));
    one->Release();
    IDataObject* two = fileDrop({L"C:\\p\\a.jpg", L"C:\\p\\b.png"});
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(dropOn(*target, two), static_cast<DWORD>(DROPEFFECT_COPY));
    two->Release();
    // The drops have returned to their source before their handlers run.
    EXPECT_TRUE(dropped.empty());
    ui.processEvents();
    EXPECT_EQ(dropped, (std::vector<std::string>{gb18030("C:\\p\\照片 a.jpg"),
                                                 "C:\\p\\a.jpg\r\nC:\\p\\b.png\r\n"}));

    // Anything but files is refused over the whole window.
    IDataObject* text = textDrop(L"C:\\p\\a.jpg");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(dropOn(*target, text), static_cast<DWORD>(DROPEFFECT_NONE));
    text->Release();
    ui.processEvents();
    EXPECT_EQ(dropped.size(), 2u);
}

TEST_F(RecordEditorWindowTest, ADestroyedWindowGoesAfterItsHandlerAndIsMadeAfreshNextTime) {
    int created = 0;
    ui.bindCreated(WindowId::RecordEditor, [&] { ++created; });
    bool stillOpenAfterDestroy = false;
    ui.bindClick(WindowId::RecordEditor, "按钮_取消", [&] {
        ui.destroyWindow(WindowId::RecordEditor);
        stillOpenAfterDestroy = ui.window(WindowId::RecordEditor) != nullptr;
    });
    bool lastGone = false;
    ui.setLastWindowGone([&] { lastGone = true; });
    HWND first = window().handle();
    SendMessageW(control("按钮_取消"), BM_CLICK, 0, 0);
    EXPECT_TRUE(stillOpenAfterDestroy);
    ASSERT_TRUE(processEventsUntil(ui, [&] { return !IsWindow(first); }));
    EXPECT_TRUE(lastGone);
    ui.loadWindow(WindowId::RecordEditor);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(windowText(control("编辑框_图片")), L"0");
}

TEST_F(RecordEditorWindowTest, EscClosesTheWindowWithoutAskingFromAnyField) {
    for (const char* field : {"编辑框_姓名", "编辑框_简介", "按钮_上传"}) {
        SCOPED_TRACE(field);
        ui.loadWindow(WindowId::RecordEditor);
        HWND editor = window().handle();
        SetFocus(control(field));
        PostMessageW(control(field), WM_KEYDOWN, VK_ESCAPE, 1);
        ASSERT_TRUE(processEventsUntil(ui, [&] { return !IsWindow(editor); }));
        EXPECT_EQ(ui.window(WindowId::RecordEditor), nullptr);
    }
}

TEST_F(RecordEditorWindowTest, EnterStartsANewLineInTheProfileAndPressesNoButton) {
    int confirmed = 0;
    ui.bindClick(WindowId::RecordEditor, "按钮_确定", [&] { ++confirmed; });
    ui.setEditText(controls::kEditorProfile, "");
    HWND profile = control("编辑框_简介");
    SetFocus(profile);
    const UINT scanCode = MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC);
    PostMessageW(profile, WM_KEYDOWN, VK_RETURN, 1 | (scanCode << 16));
    ASSERT_TRUE(processEventsUntil(ui, [&] { return windowText(profile) == L"\r\n"; }));

    // A button reached with Tab is focused and marked as the default one by the dialog keys.
    HWND confirm = control("按钮_确定");
    SetFocus(confirm);
    SendMessageW(confirm, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    PostMessageW(confirm, WM_KEYDOWN, VK_RETURN, 1 | (scanCode << 16));
    // A marker posted after the key: once it is handled, so is the key.
    bool handled = false;
    PostMessageW(window().handle(), WM_NULL, 0, 0);
    ASSERT_TRUE(processEventsUntil(ui, [&] {
        MSG pending{};
        handled = !PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
        return handled;
    }));
    EXPECT_EQ(confirmed, 0);
    EXPECT_NE(ui.window(WindowId::RecordEditor), nullptr);
}

} // namespace
} // namespace lindquay

/*
 * Holds the program's window table as compile-time constants and answers lookups into it.
 * kMainWindowLayout and kRecordEditorLayout gather each window's controls, menus, list columns and
 * status parts as spans over the arrays above them, so those arrays must stay at namespace scope
 * for the spans to remain valid. Lookups by name go through findControl, a linear search that is
 * also constexpr, which lets a static_assert prove at build time that the input box has every
 * control the code asks it for. statusPartOf maps the status bar's part names to indices into
 * kStatusParts.
 */
#include "ui/WindowTable.h"

#include "ui/ControlNames.h"

#include <algorithm>
#include <charconv>

namespace lindquay {
namespace {

using namespace controls;

// The main window, 1053 x 733 outer. 按钮2, 标签4 and 标签3 lie below the client area: they
// exist and are updated, but nobody sees them.
constexpr ControlLayout kMainControls[] = {
    {kTabControl.name, ControlKind::TabControl, "", -5, 4, 1053, 636, "文件信息", true, "选项卡"},
    // Placed in the tab control, over its single page.
    {kListGroup.name, ControlKind::WhiteGroupBox, kTabControl.name, 5, 28, 1048, 608, "", true,
     "文件列表区"},
    {"超级列表框_员工信息_名称", ControlKind::NameLabel, kListGroup.name, -1000, -1000, 1, 1,
     "文件列表"},
    {kFileList.name, ControlKind::ReportList, kListGroup.name, 3, 9, 1045, 599, "文件列表"},
    {kReadButton.name, ControlKind::Button, "", 0, 640, 152, 40, "读取百度云数据库"},
    {kMirrorButton.name, ControlKind::Button, "", 152, 640, 144, 40, "一键创建虚拟文件", false},
    {kMirrorProgressCaption.name, ControlKind::Label, "", 304, 648, 32, 24, "进度"},
    {kMirrorProgress.name, ControlKind::Label, "", 336, 648, 104, 24, "", true, "进度"},
    {kTreeButton.name, ControlKind::Button, "", 448, 640, 160, 40, "创建txt文本目录树结构", false},
    {kPlaceholderButton.name, ControlKind::Button, "", 280, 752, 144, 40, "本地创建虚拟文件"},
    {kPlaceholderProgressCaption.name, ControlKind::Label, "", 400, 816, 32, 24, "进度"},
    {kPlaceholderProgress.name, ControlKind::Label, "", 432, 816, 104, 24, "", true, "进度"},
    // Aligns itself to the bottom of the client area whatever its stored place.
    {kStatusBar.name, ControlKind::StatusBar, "", 0, 662, 1047, 20, "", true, "状态栏"},
};

// An empty caption becomes a separator, so this menu has three commands with a separator before
// the last.
constexpr std::string_view kSystemMenu[] = {menus::kEnterManagement, menus::kChangePassword, "",
                                            menus::kLeaveManagement};
constexpr std::string_view kStaffMenu[] = {menus::kRefreshRecords, "", menus::kModifyRecord,
                                           menus::kAddRecord, menus::kDeleteRecord};
constexpr std::string_view kServiceMenu[] = {menus::kRefreshService};
constexpr MenuLayout kMainMenus[] = {
    {"系统", kSystemMenu},
    {"员工管理菜单", kStaffMenu},
    {"客服管理菜单", kServiceMenu},
};

// Column 3 holds file_size for the mirror workers; with width 0 nobody sees it unless they
// drag its divider open.
constexpr ColumnLayout kFileListColumns[] = {{"ID", 50}, {"路径", 700}, {"文件", 290}, {"0", 0}};

// The third part counts the rows the last mirror run could not make.
constexpr StatusPartLayout kStatusParts[] = {
    {30, "总数"},
    {130, "0", "总数"},
    {-1, "", "未能创建的项", true},
};

// The record editor, 329 x 486 outer; every control inside the group box. Each label comes
// right before the edit box it names.
constexpr std::string_view kGroup = kEditorGroup.name;
// The group box comes first because the controls after it name it as their parent, and a parent
// must be made before its children; its 317 x 452 at (3, 4) ends at 320 x 456, inside the editor's
// 323 x 459 client area.
constexpr ControlLayout kEditorControls[] = {
    {kGroup, ControlKind::GroupBox, "", 3, 4, 317, 452, "用户信息"},
    {"标签1", ControlKind::Label, kGroup, 22, 28, 24, 16, "ID："},
    {kEditorId.name, ControlKind::Edit, kGroup, 53, 27, 114, 20, "", false},
    {"标签8", ControlKind::RedLabel, kGroup, 173, 28, 88, 16, "* 员工ID"},
    {"标签2", ControlKind::Label, kGroup, 14, 61, 32, 16, "姓名："},
    {kEditorName.name, ControlKind::Edit, kGroup, 53, 60, 177, 20, ""},
    {"标签9", ControlKind::RedLabel, kGroup, 240, 61, 65, 16, "* 员工姓名"},
    {"标签3", ControlKind::Label, kGroup, 14, 96, 32, 16, "性别："},
    {kEditorSex.name, ControlKind::Edit, kGroup, 53, 95, 177, 20, ""},
    {"标签10", ControlKind::RedLabel, kGroup, 240, 96, 65, 16, "* 员工性别"},
    {"标签4", ControlKind::Label, kGroup, 14, 131, 32, 16, "职务："},
    {kEditorPost.name, ControlKind::Edit, kGroup, 53, 130, 177, 20, ""},
    {"标签11", ControlKind::RedLabel, kGroup, 240, 131, 65, 16, "* 员工职务"},
    {"标签5", ControlKind::Label, kGroup, 14, 169, 32, 16, "图片："},
    {kEditorPicture.name, ControlKind::Edit, kGroup, 53, 168, 177, 20, "0"},
    {kEditorUpload.name, ControlKind::Button, kGroup, 248, 166, 48, 22, "上传"},
    {"标签6", ControlKind::Label, kGroup, 14, 209, 32, 16, "好评："},
    {kEditorPraise.name, ControlKind::Edit, kGroup, 53, 208, 177, 20, "0"},
    {"标签12", ControlKind::RedLabel, kGroup, 240, 208, 65, 16, "* 员工好评"},
    {"标签7", ControlKind::Label, kGroup, 14, 241, 32, 16, "差评："},
    {kEditorComplaints.name, ControlKind::Edit, kGroup, 53, 240, 177, 20, "0"},
    {"标签13", ControlKind::RedLabel, kGroup, 240, 240, 65, 16, "* 员工差评"},
    {"标签14", ControlKind::Label, kGroup, 14, 270, 32, 16, "一般："},
    {kEditorNeutral.name, ControlKind::Edit, kGroup, 53, 269, 177, 20, "0"},
    {"标签15", ControlKind::RedLabel, kGroup, 240, 269, 65, 16, "* 员工一般"},
    {"标签16", ControlKind::Label, kGroup, 16, 303, 32, 16, "简介："},
    {kEditorProfile.name, ControlKind::MultiLineEdit, kGroup, 55, 302, 254, 113, "暂无介绍"},
    {kEditorConfirm.name, ControlKind::Button, kGroup, 162, 425, 47, 20, "修改"},
    {kEditorCancel.name, ControlKind::Button, kGroup, 238, 424, 47, 20, "取消"},
};

// Both windows were drawn with a border of 3 pixels; the main window's caption bar is 31
// pixels high, the editor's thinner one 21.
constexpr WindowLayout kMainWindowLayout{
    .caption = "Lindquay_Ostrel",
    .width = 1053,
    .height = 733,
    .borderWidth = 3,
    .captionBarHeight = 31,
    .minimizeButton = true,
    .programIcon = true,
    .controls = kMainControls,
    .menus = kMainMenus,
    .listColumns = kFileListColumns,
    .statusParts = kStatusParts,
};
// Client area: 329 - 2 * 3 = 323 wide and 486 - 21 - 2 * 3 = 459 high. It has no menus, list
// columns or status parts, so those spans stay empty.
constexpr WindowLayout kRecordEditorLayout{
    .caption = "修改信息",
    .width = 329,
    .height = 486,
    .borderWidth = 3,
    .captionBarHeight = 21,
    .minimizeButton = false,
    .programIcon = false,
    .controls = kEditorControls,
};

// Places here are dialog units, not pixels; the Qt input box lays itself out and reads only the
// buttons' captions from these entries.
constexpr ControlLayout kInputBoxControls[] = {
    {inputBox::kPrompt, ControlKind::Label, "", 7, 7, 206, 24, ""},
    {inputBox::kField, ControlKind::Edit, "", 7, 34, 206, 13, ""},
    {inputBox::kConfirm, ControlKind::Button, "", 93, 55, 62, 14, "确认输入(&O)"},
    {inputBox::kCancel, ControlKind::Button, "", 161, 55, 52, 14, "取消(&C)"},
};

// 220 x 76 are dialog units as well; minimumWidth alone is in pixels at 96 dots per inch.
constexpr DialogLayout kInputBoxLayout{
    .name = "输入框",
    .width = 220,
    .height = 76,
    .minimumWidth = 320,
    .controls = kInputBoxControls,
};

// Constexpr so the static_assert below can run it at compile time. Answers the first entry whose
// name equals `name`, or nullptr when none does; with a duplicate name the later entry is never
// found.
constexpr const ControlLayout* findControl(std::span<const ControlLayout> controls,
                                           std::string_view name) {
    const auto found =
        std::find_if(controls.begin(), controls.end(),
                     [name](const ControlLayout& each) { return each.name == name; });
    return found == controls.end() ? nullptr : &*found;
}

// DialogLayout::control answers every name the code asks the input box for.
static_assert(findControl(kInputBoxControls, inputBox::kPrompt) != nullptr &&
              findControl(kInputBoxControls, inputBox::kField) != nullptr &&
              findControl(kInputBoxControls, inputBox::kConfirm) != nullptr &&
              findControl(kInputBoxControls, inputBox::kCancel) != nullptr);

} // namespace

// Answers nullptr for a name not in this window's table, such as an input box name asked of the
// editor.
const ControlLayout* WindowLayout::control(std::string_view name) const {
    return findControl(controls, name);
}

// Any id other than WindowId::Main answers the record editor's layout.
const WindowLayout& windowLayout(WindowId window) {
    return window == WindowId::Main ? kMainWindowLayout : kRecordEditorLayout;
}

// Dereferences without a check, so `name` must be in the table; the static_assert above proves
// this for the four inputBox:: names.
const ControlLayout& DialogLayout::control(std::string_view name) const {
    return *findControl(controls, name);
}

const DialogLayout& inputBoxLayout() {
    return kInputBoxLayout;
}

// Example with the bar's name followed by "_2": the checks pass, digits is "2", part is 2, and 2
// is below the 3 parts, so the answer is 2; "_3" parses but is out of range, giving -1.
int statusPartOf(std::string_view controlName) {
    const std::string_view bar = kStatusBar.name;
    // At least one character must follow the underscore: the bar's name alone, or followed only by
    // "_", answers -1, as does a name with another prefix.
    if (controlName.size() <= bar.size() + 1 || !controlName.starts_with(bar) ||
        controlName[bar.size()] != '_') {
        return -1;
    }
    const std::string_view digits = controlName.substr(bar.size() + 1);
    int part = -1;
    // from_chars accepts a leading minus but no plus sign or spaces, so "_-1" parses to -1 and is
    // then rejected by the range check below.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), part);
    // The whole suffix must be digits: "_1x" stops parsing at the x and answers -1 rather than 1.
    const bool whole = error == std::errc() && end == digits.data() + digits.size();
    return whole && part >= 0 && part < static_cast<int>(std::size(kStatusParts)) ? part : -1;
}

} // namespace lindquay

/*
 * Holds the two windows' layouts as constant tables and hands them out through mainWindowLayout
 * and recordEditorLayout. Each control is given by name, kind, parent name, place, size and text,
 * and the main window's three menus sit alongside. Top-level controls leave the parent empty, and
 * in both tables every parent comes before the controls that name it. In the main table 按钮1 and
 * 按钮3 carry false, and the management tests see both enabled once the list is loaded. In the
 * editor each label ends at x 46 (22 + 24, 14 + 32), and its edit box starts at 53.
 */
#include "ui/win32/WindowLayout.h"

namespace lindquay {
namespace {

// The main window, 1053 x 733 outer. 按钮2, 标签4 and 标签3 lie below the client area: they
// exist and are updated, but nobody sees them.
constexpr ControlLayout kMainControls[] = {
    {"高级选择夹1", ControlKind::TabControl, "", -5, 4, 1053, 636, "文件信息", true, "选项卡"},
    // Placed in the tab control, over its single page.
    {"分组框2", ControlKind::WhiteGroupBox, "高级选择夹1", 5, 28, 1048, 608, "", true, "文件信息"},
    {"超级列表框_员工信息_名称", ControlKind::NameLabel, "分组框2", -1000, -1000, 1, 1, "文件列表"},
    {"超级列表框_员工信息", ControlKind::ReportList, "分组框2", 3, 9, 1045, 599, "文件列表"},
    {"按钮4", ControlKind::Button, "", 0, 640, 152, 40, "读取百度云数据库"},
    {"按钮1", ControlKind::Button, "", 152, 640, 144, 40, "一键创建虚拟文件", false},
    {"标签1", ControlKind::Label, "", 304, 648, 32, 24, "进度"},
    {"标签2", ControlKind::Label, "", 336, 648, 104, 24, "", true, "进度"},
    {"按钮3", ControlKind::Button, "", 448, 640, 160, 40, "创建txt文本目录树结构", false},
    {"按钮2", ControlKind::Button, "", 280, 752, 144, 40, "本地创建虚拟文件"},
    {"标签4", ControlKind::Label, "", 400, 816, 32, 24, "进度"},
    {"标签3", ControlKind::Label, "", 432, 816, 104, 24, "", true, "进度"},
    // Aligns itself to the bottom of the client area whatever its stored place.
    {"状态条1", ControlKind::StatusBar, "", 0, 662, 1047, 20, "", true, "状态栏"},
};

// The system menu's items, with an empty entry between the password command and 退出管理.
constexpr std::string_view kSystemMenu[] = {"进入管理", "修改密码", "", "退出管理"};
// Item arrays are string_views over literals, so every table here lives in static storage with no
// allocation.
constexpr std::string_view kStaffMenu[] = {"刷新信息", "", "修改信息", "添加员工", "删除员工"};
constexpr std::string_view kServiceMenu[] = {"刷新客服"};
// Each menu title is paired with one of the item arrays above, in the order listed.
constexpr MenuLayout kMainMenus[] = {
    {"系统", kSystemMenu},
    {"员工管理菜单", kStaffMenu},
    {"客服管理菜单", kServiceMenu},
};

// The record editor, 329 x 486 outer; every control inside the group box. Each label comes
// right before the edit box it names.
constexpr ControlLayout kEditorControls[] = {
    {"分组框1", ControlKind::GroupBox, "", 3, 4, 317, 452, "用户信息"},
    {"标签1", ControlKind::Label, "分组框1", 22, 28, 24, 16, "ID："},
    {"编辑框_id", ControlKind::Edit, "分组框1", 53, 27, 114, 20, "", false},
    {"标签8", ControlKind::RedLabel, "分组框1", 173, 28, 88, 16, "* 员工ID"},
    {"标签2", ControlKind::Label, "分组框1", 14, 61, 32, 16, "姓名："},
    {"编辑框_姓名", ControlKind::Edit, "分组框1", 53, 60, 177, 20, ""},
    {"标签9", ControlKind::RedLabel, "分组框1", 240, 61, 65, 16, "* 员工姓名"},
    {"标签3", ControlKind::Label, "分组框1", 14, 96, 32, 16, "性别："},
    {"编辑框_性别", ControlKind::Edit, "分组框1", 53, 95, 177, 20, ""},
    {"标签10", ControlKind::RedLabel, "分组框1", 240, 96, 65, 16, "* 员工性别"},
    {"标签4", ControlKind::Label, "分组框1", 14, 131, 32, 16, "职务："},
    {"编辑框_职务", ControlKind::Edit, "分组框1", 53, 130, 177, 20, ""},
    {"标签11", ControlKind::RedLabel, "分组框1", 240, 131, 65, 16, "* 员工职务"},
    {"标签5", ControlKind::Label, "分组框1", 14, 169, 32, 16, "图片："},
    {"编辑框_图片", ControlKind::Edit, "分组框1", 53, 168, 177, 20, "0"},
    {"按钮_上传", ControlKind::Button, "分组框1", 248, 166, 48, 22, "上传"},
    {"标签6", ControlKind::Label, "分组框1", 14, 209, 32, 16, "好评："},
    {"编辑框_好评", ControlKind::Edit, "分组框1", 53, 208, 177, 20, "0"},
    {"标签12", ControlKind::RedLabel, "分组框1", 240, 208, 65, 16, "* 员工好评"},
    {"标签7", ControlKind::Label, "分组框1", 14, 241, 32, 16, "差评："},
    {"编辑框_差评", ControlKind::Edit, "分组框1", 53, 240, 177, 20, "0"},
    {"标签13", ControlKind::RedLabel, "分组框1", 240, 240, 65, 16, "* 员工差评"},
    {"标签14", ControlKind::Label, "分组框1", 14, 270, 32, 16, "一般："},
    {"编辑框_一般", ControlKind::Edit, "分组框1", 53, 269, 177, 20, "0"},
    {"标签15", ControlKind::RedLabel, "分组框1", 240, 269, 65, 16, "* 员工一般"},
    {"标签16", ControlKind::Label, "分组框1", 16, 303, 32, 16, "简介："},
    {"编辑框_简介", ControlKind::MultiLineEdit, "分组框1", 55, 302, 254, 113, "暂无介绍"},
    {"按钮_确定", ControlKind::Button, "分组框1", 162, 425, 47, 20, "修改"},
    {"按钮_取消", ControlKind::Button, "分组框1", 238, 424, 47, 20, "取消"},
};

// The main window is titled Lindquay_Ostrel and has the 1053 x 733 outer size its control table is
// laid out for, both flags set and the menus attached.
constexpr WindowLayout kMainWindow{"Lindquay_Ostrel", 1053,      733, true, true,
                                   kMainControls,     kMainMenus};
// The editor is titled 修改信息 and is 329 x 486, with both flags clear and an empty menu list.
constexpr WindowLayout kRecordEditor{"修改信息", 329, 486, false, false, kEditorControls, {}};

} // namespace

// The tables are constexpr objects with static storage duration, so the returned reference stays
// valid for the whole run.
const WindowLayout& mainWindowLayout() {
    return kMainWindow;
}

// This reference has the same lifetime as the main layout's and never dangles.
const WindowLayout& recordEditorLayout() {
    return kRecordEditor;
}

} // namespace lindquay

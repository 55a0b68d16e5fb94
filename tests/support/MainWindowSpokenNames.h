#pragma once

#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/UiPort.h"

namespace lindquay::test {

// What a screen reader says for a control of the main window, on every toolkit: the control by
// its name in the window table, a status bar part by 状态条1_n.
struct SpokenControl {
    const char* control;
    const char* name;
};

inline constexpr SpokenControl kMainWindowSpokenNames[] = {
    {"高级选择夹1", "选项卡"},
    {"分组框2", "文件列表区"},
    {"超级列表框_员工信息", "文件列表"},
    {"按钮4", "读取百度云数据库"},
    {"按钮1", "一键创建虚拟文件"},
    {"按钮3", "创建txt文本目录树结构"},
    {"按钮2", "本地创建虚拟文件"},
    {"标签1", "进度"},
    {"标签2", "进度"},
    {"标签4", "进度"},
    {"标签3", "进度"},
    {"状态条1", "状态栏"},
    {"状态条1_0", "总数"},
    {"状态条1_1", "总数 0"},
    {"状态条1_2", "未能创建的项"},
};

// Values shown in a progress label, the count and the note of rows not made...
inline void showSpokenValues(UiPort& ui) {
    ui.setCaption(controls::kMirrorProgress, "12/2000");
    ui.setStatusText(1, "2000");
    ui.setCaption(controls::kFailedRowsNote, gb18030("未能创建 3 项"));
}

// ...spoken so: a value after its name, the note by what it says.
inline constexpr SpokenControl kMainWindowSpokenValues[] = {
    {"标签2", "进度 12/2000"},
    {"状态条1_1", "总数 2000"},
    {"状态条1_2", "未能创建 3 项"},
};

} // namespace lindquay::test

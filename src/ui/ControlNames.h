/*
 * Gives fixed names to the controls of the main window and the record editor, to the input box's
 * controls and to the main window's hidden menu commands. Window controls are Control values that
 * pair a WindowId with a layout name, so comparing two Controls tells equal names in the two
 * windows apart. The input box controls and the menu commands are bare names, and the menu
 * commands are known by their captions.
 */
#pragma once

#include "ui/Control.h"

#include <string_view>

namespace lindquay::controls {

inline constexpr Control kTabControl{WindowId::Main, "高级选择夹1"};
inline constexpr Control kListGroup{WindowId::Main, "分组框2"};
inline constexpr Control kFileList{WindowId::Main, "超级列表框_员工信息"};
inline constexpr Control kReadButton{WindowId::Main, "按钮4"};
inline constexpr Control kMirrorButton{WindowId::Main, "按钮1"};
inline constexpr Control kTreeButton{WindowId::Main, "按钮3"};
inline constexpr Control kPlaceholderButton{WindowId::Main, "按钮2"};
inline constexpr Control kMirrorProgressCaption{WindowId::Main, "标签1"};
inline constexpr Control kMirrorProgress{WindowId::Main, "标签2"};
// The placeholder pair runs the other way from the mirror pair: its progress label is 标签3 and its
// caption label is 标签4.
inline constexpr Control kPlaceholderProgress{WindowId::Main, "标签3"};
inline constexpr Control kPlaceholderProgressCaption{WindowId::Main, "标签4"};
inline constexpr Control kStatusBar{WindowId::Main, "状态条1"};
// The status bar's third part: how many rows the last mirror run could not make.
inline constexpr Control kFailedRowsNote{WindowId::Main, "状态条1_2"};

// The editor window itself, through the empty name.
inline constexpr Control kEditorWindow{WindowId::RecordEditor, ""};
inline constexpr Control kEditorGroup{WindowId::RecordEditor, "分组框1"};
inline constexpr Control kEditorId{WindowId::RecordEditor, "编辑框_id"};
inline constexpr Control kEditorName{WindowId::RecordEditor, "编辑框_姓名"};
inline constexpr Control kEditorSex{WindowId::RecordEditor, "编辑框_性别"};
inline constexpr Control kEditorPost{WindowId::RecordEditor, "编辑框_职务"};
inline constexpr Control kEditorPicture{WindowId::RecordEditor, "编辑框_图片"};
inline constexpr Control kEditorPraise{WindowId::RecordEditor, "编辑框_好评"};
inline constexpr Control kEditorComplaints{WindowId::RecordEditor, "编辑框_差评"};
inline constexpr Control kEditorNeutral{WindowId::RecordEditor, "编辑框_一般"};
inline constexpr Control kEditorProfile{WindowId::RecordEditor, "编辑框_简介"};
inline constexpr Control kEditorConfirm{WindowId::RecordEditor, "按钮_确定"};
inline constexpr Control kEditorCancel{WindowId::RecordEditor, "按钮_取消"};
inline constexpr Control kEditorUpload{WindowId::RecordEditor, "按钮_上传"};

} // namespace lindquay::controls

// The controls of the input box (see inputBoxLayout), by name.
namespace lindquay::inputBox {

// Bare names with no WindowId, so nothing here ties them to one window.
inline constexpr std::string_view kPrompt = "输入框_提示";
inline constexpr std::string_view kField = "输入框_内容";
inline constexpr std::string_view kConfirm = "输入框_确认";
inline constexpr std::string_view kCancel = "输入框_取消";

} // namespace lindquay::inputBox

// The commands of the main window's hidden menus, by caption.
namespace lindquay::menus {

// Each value must equal its menu's caption exactly, since the commands are named by caption.
inline constexpr std::string_view kEnterManagement = "进入管理";
inline constexpr std::string_view kChangePassword = "修改密码";
inline constexpr std::string_view kLeaveManagement = "退出管理";
inline constexpr std::string_view kRefreshRecords = "刷新信息";
inline constexpr std::string_view kModifyRecord = "修改信息";
inline constexpr std::string_view kAddRecord = "添加员工";
inline constexpr std::string_view kDeleteRecord = "删除员工";
inline constexpr std::string_view kRefreshService = "刷新客服";

} // namespace lindquay::menus

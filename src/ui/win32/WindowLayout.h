#pragma once

#include <span>
#include <string_view>

namespace lindquay {

enum class ControlKind {
    Button,
    Label,
    RedLabel,
    // A label out of sight whose caption names the control made right after it for screen
    // readers, for a control that has no label of its own.
    NameLabel,
    Edit,
    MultiLineEdit,
    GroupBox,
    WhiteGroupBox,
    TabControl,
    ReportList,
    StatusBar,
};

// One control of a window layout. Positions and sizes are pixels at 96 dots per inch,
// relative to the client area of the parent: the window (no parent name) or a control made
// earlier in the same table. Names and texts are UTF-8.
struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    std::string_view parent;
    int left;
    int top;
    int width;
    int height;
    std::string_view text;
    bool enabled = true;
    // What screen readers call a control whose own text does not say what it is: a label
    // showing a value (its text follows the name), a frame without a title, the tabs, the
    // status bar. Empty: the system names the control (by its text, or by the label made
    // right before it).
    std::string_view spokenName = {};
};

// A command of the window's hidden menus: an empty caption is a separator.
struct MenuLayout {
    std::string_view title;
    std::span<const std::string_view> items;
};

// A top-level window: its caption, its outer size at 96 dots per inch, whether it has a
// minimize button, and its controls in creation order, which is also the order in which
// screen readers and the Tab key meet them: a label made right before an edit box names it.
struct WindowLayout {
    std::string_view caption;
    int width;
    int height;
    bool minimizeButton;
    bool programIcon;
    std::span<const ControlLayout> controls;
    std::span<const MenuLayout> menus;
};

const WindowLayout& mainWindowLayout();
const WindowLayout& recordEditorLayout();

// The status bar's parts: right edges at 96 dots per inch, the last reaching the bar's end.
inline constexpr int kStatusPartEdges[] = {30, 130, -1};
// The status bar's parts are also addressed as controls: 状态条1_0, 状态条1_1, 状态条1_2.
inline constexpr std::string_view kStatusPartPrefix = "状态条1_";

} // namespace lindquay

#pragma once

#include "ui/Control.h"

#include <span>
#include <string_view>

namespace lindquay {

// The one table of the program's windows: every control's name, kind, place, caption and
// spoken name, the hidden menus, the report list's columns and the status bar's parts. Both
// toolkits build their windows from it, so moving a control is one edit here.

enum class ControlKind {
    Button,
    Label,
    RedLabel,
    // A label out of sight whose caption names the control made right after it for screen
    // readers, for a toolkit whose list can't carry a name of its own.
    NameLabel,
    Edit,
    MultiLineEdit,
    GroupBox,
    WhiteGroupBox,
    TabControl,
    ReportList,
    StatusBar,
};

// A label's text shows a value: with a spoken name, it is spoken after that name.
constexpr bool isLabel(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::RedLabel;
}

// One control. Positions and sizes are pixels at 96 dots per inch, relative to the client area
// of the parent: the window (no parent name) or a control made earlier in the same table.
// Names and texts are UTF-8.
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
    // status bar. Empty: the control is named by its text, or an edit box by the label made
    // right before it.
    std::string_view spokenName = {};
};

// A command of the window's hidden menus: an empty caption is a separator.
struct MenuLayout {
    std::string_view title;
    std::span<const std::string_view> items;
};

// A column of the report list, its width in pixels at 96 dots per inch.
struct ColumnLayout {
    std::string_view title;
    int width;
};

// A part of the status bar: its right edge at 96 dots per inch (-1: the bar's end), the text
// it shows until it is set, and the name a screen reader gives it (empty: its text). A value
// is spoken after its name ("总数 12"); a note, a whole sentence shown now and then, is spoken
// by itself, and by its name only while it shows nothing.
struct StatusPartLayout {
    int rightEdge;
    std::string_view initialText;
    std::string_view spokenName = {};
    bool isNote = false;
};

// A top-level window: its caption, its outer size at 96 dots per inch with the frame it was
// drawn with (a border on each side and a caption bar on top), whether it has a minimize
// button and the program's icon, and its controls in creation order, which is also the order
// in which screen readers and the Tab key meet them: a label made right before an edit box
// names it.
struct WindowLayout {
    std::string_view caption;
    int width;
    int height;
    int borderWidth;
    int captionBarHeight;
    bool minimizeButton;
    bool programIcon;
    std::span<const ControlLayout> controls;
    std::span<const MenuLayout> menus = {};
    std::span<const ColumnLayout> listColumns = {};
    std::span<const StatusPartLayout> statusParts = {};

    int clientWidth() const { return width - 2 * borderWidth; }
    int clientHeight() const { return height - captionBarHeight - 2 * borderWidth; }
    // The control of this name, nullptr when the window has none.
    const ControlLayout* control(std::string_view name) const;
};

const WindowLayout& windowLayout(WindowId window);

// The input box: a prompt, one edit field and two buttons, captioned with a title given when
// it is shown. Places are in dialog units (a quarter of the dialog font's average character
// width across, an eighth of its height down), for a toolkit that lays a dialog out by them;
// a toolkit that lays it out itself keeps the controls' order, names and captions, the prompt
// above the field and the buttons below on the right, at least `minimumWidth` pixels wide at
// 96 dots per inch. The prompt's text is given when the box is shown.
struct DialogLayout {
    std::string_view name;
    int width;
    int height;
    int minimumWidth;
    std::span<const ControlLayout> controls;

    // The control of this name; every name of inputBox:: has one.
    const ControlLayout& control(std::string_view name) const;
};

const DialogLayout& inputBoxLayout();

// The status bar's parts are also addressed as controls: 状态条1_0, 状态条1_1, 状态条1_2.
// Answers the part a control name stands for, -1 when it names no part.
int statusPartOf(std::string_view controlName);

} // namespace lindquay

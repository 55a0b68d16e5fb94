/*
 * Builds a fixed-size window for editing one record. It is laid out from two tables: the labels
 * are created first in one group box, and then the edit boxes, each taking its label as buddy and
 * accessible name. After these come a multi-line profile box, set up by hand, and three buttons.
 * nameAfterLabel finds labels by object name, so every EditPlace.label must name an entry of
 * kLabels. Escape closes the window, and closing deletes it.
 */
#include "ui/qt/RecordEditorWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <limits>

namespace lindquay {
namespace {

// The outer size 329 x 486 of a framed window with a thin caption bar: a client area of
// 323 x 459 holds the group box (3, 4, 317 x 452).
constexpr int kClientWidth = 323;
constexpr int kClientHeight = 459;

// A static caption: object name, place inside the group box, text, and whether it is drawn red
// instead of black.
struct LabelPlace {
    const char* name;
    QRect geometry;
    const char* text;
    bool red;
};

// An edit box: object name, place inside the group box and initial text.
struct EditPlace {
    const char* name;
    QRect geometry;
    const char* text;
    // The label before the box, whose caption names it for a screen reader.
    const char* label;
};

// Each red label sits right of its edit box: 53 + 177 = 230 ends before 240, and the narrower id
// box ends at 53 + 114 = 167, before 173.
constexpr LabelPlace kLabels[] = {
    {"标签1", {22, 28, 24, 16}, "ID：", false},
    {"标签8", {173, 28, 88, 16}, "* 员工ID", true},
    {"标签2", {14, 61, 32, 16}, "姓名：", false},
    {"标签9", {240, 61, 65, 16}, "* 员工姓名", true},
    {"标签3", {14, 96, 32, 16}, "性别：", false},
    {"标签10", {240, 96, 65, 16}, "* 员工性别", true},
    {"标签4", {14, 131, 32, 16}, "职务：", false},
    {"标签11", {240, 131, 65, 16}, "* 员工职务", true},
    {"标签5", {14, 169, 32, 16}, "图片：", false},
    {"标签6", {14, 209, 32, 16}, "好评：", false},
    {"标签12", {240, 208, 65, 16}, "* 员工好评", true},
    {"标签7", {14, 241, 32, 16}, "差评：", false},
    {"标签13", {240, 240, 65, 16}, "* 员工差评", true},
    {"标签14", {14, 270, 32, 16}, "一般：", false},
    {"标签15", {240, 269, 65, 16}, "* 员工一般", true},
    {"标签16", {16, 303, 32, 16}, "简介：", false},
};

// Each label field names a kLabels entry; 编辑框_一般 pairs with 标签14, not with a label numbered after
// it.
constexpr EditPlace kEdits[] = {
    {"编辑框_id", {53, 27, 114, 20}, "", "标签1"},
    {"编辑框_姓名", {53, 60, 177, 20}, "", "标签2"},
    {"编辑框_性别", {53, 95, 177, 20}, "", "标签3"},
    {"编辑框_职务", {53, 130, 177, 20}, "", "标签4"},
    {"编辑框_图片", {53, 168, 177, 20}, "0", "标签5"},
    {"编辑框_好评", {53, 208, 177, 20}, "0", "标签6"},
    {"编辑框_差评", {53, 240, 177, 20}, "0", "标签7"},
    {"编辑框_一般", {53, 269, 177, 20}, "0", "标签14"},
};

// The label before an edit box becomes its buddy, and its caption without the colon the
// box's accessible name: without it a screen reader would announce the group box's title.
void nameAfterLabel(QWidget* group, QWidget* edit, const char* labelName) {
    // findChild searches the group box's children by object name, which is why the labels are
    // created before any edit box.
    auto* label = group->findChild<QLabel*>(QString::fromUtf8(labelName));
    label->setBuddy(edit);
    QString name = label->text();
    // Only the full-width colon used in the captions is removed, so "ID：" gives the name "ID".
    name.remove(QStringLiteral("："));
    edit->setAccessibleName(name);
}

QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(geometry);
    // With autoDefault off, a button does not become the default button when it gets the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

RecordEditorWindow::RecordEditorWindow() {
    // CustomizeWindowHint turns off the standard decorations, and only the title, system menu and
    // close button are added back, so there are no minimize or maximize buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The window deletes itself once closed, whether by the close button or by Escape.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("修改信息"));
    // The fixed size equals the client area and also stops the user from resizing the window.
    setFixedSize(kClientWidth, kClientHeight);

    auto* group = new QGroupBox(QStringLiteral("用户信息"), this);
    group->setObjectName(QStringLiteral("分组框1"));
    // Fits the client area: 3 + 317 = 320 of 323 wide and 4 + 452 = 456 of 459 high.
    group->setGeometry(3, 4, 317, 452);

    for (const LabelPlace& place : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(place.text), group);
        label->setObjectName(QString::fromUtf8(place.name));
        label->setGeometry(place.geometry);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Each label gets its own palette copy, so that only this label's text colour changes.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, place.red ? QColor(255, 0, 0) : QColor(Qt::black));
        label->setPalette(palette);
    }
    for (const EditPlace& place : kEdits) {
        auto* edit = new QLineEdit(QString::fromUtf8(place.text), group);
        edit->setObjectName(QString::fromUtf8(place.name));
        edit->setGeometry(place.geometry);
        // No length limit: a drop of many long paths must arrive whole.
        edit->setMaxLength(std::numeric_limits<int>::max());
        nameAfterLabel(group, edit, place.label);
    }
    // The id box is disabled: the user cannot edit it, and its text can still be set from code.
    group->findChild<QLineEdit*>(QStringLiteral("编辑框_id"))->setEnabled(false);

    auto* profile = new QPlainTextEdit(QStringLiteral("暂无介绍"), group);
    profile->setObjectName(QStringLiteral("编辑框_简介"));
    profile->setGeometry(55, 302, 254, 113);
    profile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus onward instead of inserting a tab character, so the keyboard can leave
    // the box.
    profile->setTabChangesFocus(true);
    nameAfterLabel(group, profile, "标签16");

    // Created after the edit boxes, so in the default focus chain, which follows creation order,
    // the buttons come after them.
    makeButton(group, "按钮_上传", {248, 166, 48, 22}, "上传");
    makeButton(group, "按钮_确定", {162, 425, 47, 20}, "修改");
    makeButton(group, "按钮_取消", {238, 424, 47, 20}, "取消");

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // QWidget::close on this window, which WA_DeleteOnClose then also deletes.
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

} // namespace lindquay

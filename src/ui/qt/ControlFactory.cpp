#include "ui/qt/ControlFactory.h"

#include "ui/qt/QtText.h"
#include "ui/qt/ReportList.h"
#include "ui/qt/StatusBar.h"
#include "ui/qt/TabControl.h"
#include "ui/qt/SpokenLabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <limits>

namespace lindquay {
namespace {

QWidget* makeButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}

// A label showing a value is named by what it shows, then the value (see SpokenLabel).
QWidget* makeLabel(const ControlLayout& entry, const QColor& colour, QWidget* parent) {
    const QString text = utf8ToQString(entry.text);
    const SpokenNaming naming = SpokenNaming::of(entry);
    QLabel* label =
        naming.isNamed() ? new SpokenLabel(naming, text, parent) : new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Over a window drawn in the colour of a button's face a label would take the buttons'
    // text colour; it keeps its own.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

QWidget* makeEdit(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    // No length limit: a drop of many long paths must arrive whole.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QWidget* makeMultiLineEdit(const QString& text, QWidget* parent) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTabChangesFocus(true);
    return edit;
}

QWidget* makeWhiteGroupBox(const QString& title, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setAutoFillBackground(true);
    QPalette palette = group->palette();
    palette.setColor(QPalette::Window, Qt::white);
    group->setPalette(palette);
    return group;
}

} // namespace

ControlFactory::ControlFactory(const WindowLayout& window, QAbstractItemModel& listModel)
    : m_window(window), m_listModel(listModel) {}

QWidget* ControlFactory::make(const ControlLayout& entry, QWidget* parent) const {
    QWidget* control = makeOfKind(entry, parent);
    if (control == nullptr) {
        return nullptr;
    }
    control->setObjectName(objectNameOf(entry.name));
    if (entry.kind != ControlKind::StatusBar) {
        control->setGeometry(entry.left, entry.top, entry.width, entry.height);
    }
    control->setEnabled(entry.enabled);
    return control;
}

QWidget* ControlFactory::makeOfKind(const ControlLayout& entry, QWidget* parent) const {
    const QString text = utf8ToQString(entry.text);
    switch (entry.kind) {
    case ControlKind::Button:
        return makeButton(text, parent);
    case ControlKind::Label:
        return makeLabel(entry, Qt::black, parent);
    case ControlKind::RedLabel:
        return makeLabel(entry, QColor(255, 0, 0), parent);
    case ControlKind::NameLabel:
        // A Qt list carries a spoken name of its own (its entry's text), so the label out of
        // sight that names a Win32 list is not made.
        return nullptr;
    case ControlKind::Edit:
        return makeEdit(text, parent);
    case ControlKind::MultiLineEdit:
        return makeMultiLineEdit(text, parent);
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::WhiteGroupBox:
        return makeWhiteGroupBox(text, parent);
    case ControlKind::TabControl:
        return new TabControl(text, parent);
    case ControlKind::ReportList:
        return makeReportList(parent);
    case ControlKind::StatusBar:
        return new StatusBar(entry, m_window.statusParts, parent);
    }
    return nullptr;
}

QWidget* ControlFactory::makeReportList(QWidget* parent) const {
    auto* list = new ReportList(parent);
    list->setModel(&m_listModel);
    list->setColumnWidths(m_window.listColumns);
    return list;
}

} // namespace lindquay

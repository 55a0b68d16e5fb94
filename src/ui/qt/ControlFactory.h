#pragma once

#include "ui/WindowTable.h"

class QAbstractItemModel;
class QWidget;

namespace lindquay {

// Makes the controls of one window's table entries, each named (objectName) as its entry, at
// its place in its parent, with its caption and enabled as the table says; the status bar
// places itself. Main thread only.
class ControlFactory {
public:
    // `listModel` feeds the report list, when the window has one.
    ControlFactory(const WindowLayout& window, QAbstractItemModel& listModel);

    // The control of the entry in `parent`; nullptr for a kind this toolkit makes no control
    // of.
    QWidget* make(const ControlLayout& entry, QWidget* parent) const;

private:
    QWidget* makeOfKind(const ControlLayout& entry, QWidget* parent) const;
    QWidget* makeReportList(QWidget* parent) const;

    const WindowLayout& m_window;
    QAbstractItemModel& m_listModel;
};

} // namespace lindquay

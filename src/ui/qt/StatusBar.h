#pragma once

#include "ui/WindowTable.h"

#include <QList>
#include <QStatusBar>
#include <span>
#include <string_view>

class QLabel;

namespace lindquay {

// The status bar along the bottom of its window's client area, whatever the table's place,
// with the table's parts at their fixed places, each a label named after the bar with its
// number (状态条1_0, 状态条1_1, ...). A part with a spoken name says that name and then its
// value, except the note of rows not made, which a screen reader names by what it says.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    StatusBar(const ControlLayout& entry, std::span<const StatusPartLayout> parts, QWidget* window);

    // No part n: nothing happens.
    void setText(int part, const QString& text);
    QString text(int part) const;
    // Part n, nullptr when there is none.
    QLabel* part(int part) const;

private:
    QLabel* makePart(std::string_view barName, int number, const StatusPartLayout& part);

    QList<QLabel*> m_parts;
};

} // namespace lindquay

#pragma once

#include "ui/WindowTable.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace lindquay::test {

inline QString fromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The caption a control shows, for the kinds that show one.
inline std::optional<QString> shownCaption(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    if (auto* line = qobject_cast<const QLineEdit*>(control)) {
        return line->text();
    }
    if (auto* multiLine = qobject_cast<const QPlainTextEdit*>(control)) {
        return multiLine->toPlainText();
    }
    if (auto* tabs = qobject_cast<const QTabWidget*>(control)) {
        return tabs->tabText(0);
    }
    return std::nullopt;
}

// Every control of the window's table that this toolkit makes exists under its name, at the
// table's place (a control placed in the tab control relative to the tab control; the status
// bar along the bottom of the client area), enabled as the table says, a label drawn in its
// colour, and with `captions` also showing the table's caption. The window must be shown.
inline void expectLaidOutAsTheTable(const QWidget& window, WindowId id, bool captions) {
    const WindowLayout& layout = windowLayout(id);
    EXPECT_EQ(window.size(), QSize(layout.clientWidth(), layout.clientHeight()));
    for (const ControlLayout& entry : layout.controls) {
        if (entry.kind == ControlKind::NameLabel) {
            continue; // the Qt list names itself
        }
        SCOPED_TRACE(entry.name);
        const auto* control = window.findChild<const QWidget*>(fromTable(entry.name));
        ASSERT_NE(control, nullptr);
        const QRect place(entry.left, entry.top, entry.width, entry.height);
        const ControlLayout* parent = layout.control(entry.parent);
        if (entry.kind == ControlKind::StatusBar) {
            EXPECT_EQ(control->geometry(),
                      QRect(0, window.height() - entry.height, window.width(), entry.height));
        } else if (parent != nullptr && parent->kind == ControlKind::TabControl) {
            const auto* tabs = window.findChild<const QWidget*>(fromTable(parent->name));
            EXPECT_EQ(QRect(control->mapTo(tabs, QPoint(0, 0)), control->size()), place);
        } else {
            EXPECT_EQ(control->geometry(), place);
        }
        EXPECT_EQ(control->isEnabled(), entry.enabled);
        if (entry.kind == ControlKind::Label || entry.kind == ControlKind::RedLabel) {
            const QColor drawn = control->palette().color(control->foregroundRole());
            const QColor colour =
                entry.kind == ControlKind::RedLabel ? QColor(255, 0, 0) : QColor(Qt::black);
            EXPECT_EQ(drawn.name().toStdString(), colour.name().toStdString());
        }
        const std::optional<QString> caption = shownCaption(control);
        if (captions && caption) {
            EXPECT_EQ(*caption, fromTable(entry.text));
        }
    }
}

} // namespace lindquay::test

/*
 * Builds a top-level window from one entry of the window table and relays its events to the
 * `Events` callbacks it was given. The constructor sets up the frame, makes the controls in table
 * order, adds the hidden menus, raises buttons and labels, then binds Esc to close. Each control
 * is kept by name, and the first report list, status bar and tab control are kept as well. Every
 * lookup by name goes through control(), which falls back to status bar parts. Closing passes
 * through closeEvent, which asks `canClose` unless closeWithoutAsking was called, and then marks
 * the window closed.
 */
#include "ui/qt/LayoutWindow.h"

#include "ui/qt/ControlCaption.h"
#include "ui/qt/ControlFactory.h"
#include "ui/qt/HiddenMenus.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtText.h"
#include "ui/qt/ReportList.h"
#include "ui/qt/SpokenNames.h"
#include "ui/qt/StatusBar.h"
#include "ui/qt/TabControl.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace lindquay {

LayoutWindow::LayoutWindow(const WindowLayout& layout, QAbstractItemModel& listModel, Events events)
    : m_events(std::move(events)) {
    setUpFrame(layout);
    createControls(layout, listModel);
    // Menus are made only when the table lists some; otherwise m_menus stays nullptr and
    // menuCommand answers nullptr.
    if (!layout.menus.empty()) {
        m_menus = new HiddenMenus(layout.menus, m_events.menuCommand, this);
    }
    // This must follow createControls, because it raises only the children that already exist.
    raiseAboveStatusBar();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// The table gives the outer size of a window drawn with a frame; here that frame's size is
// taken off, and the desktop adds its own frame around the client area, where every control
// is placed.
void LayoutWindow::setUpFrame(const WindowLayout& layout) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (layout.minimizeButton) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(utf8ToQString(layout.caption));
    if (layout.programIcon) {
        setWindowIcon(programIcon());
    }
    setFixedSize(layout.clientWidth(), layout.clientHeight());
    // The client area in the colour of a button's face, as a dialog's.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void LayoutWindow::createControls(const WindowLayout& layout, QAbstractItemModel& listModel) {
    const ControlFactory factory(layout, listModel);
    // The control made just before the current one; entries the factory skips don't count.
    QWidget* madeBefore = nullptr;
    for (const ControlLayout& entry : layout.controls) {
        QWidget* made = factory.make(entry, parentFor(entry));
        // An entry the factory cannot make is left out: it is not kept by name and cannot be a
        // parent.
        if (made == nullptr) {
            continue;
        }
        // A parent must come earlier in the table to be found; for the empty parent control()
        // returns the window, which is no TabControl.
        if (auto* tabs = qobject_cast<TabControl*>(control(entry.parent))) {
            tabs->keepPlaced(made);
        }
        giveSpokenName(entry, made, madeBefore);
        keep(entry, made);
        madeBefore = made;
    }
}

// A control placed in the tab control lives on its page.
QWidget* LayoutWindow::parentFor(const ControlLayout& entry) const {
    // A parent name not yet kept yields nullptr, and the control is then placed on the window
    // itself.
    QWidget* parent = entry.parent.empty() ? nullptr : control(entry.parent);
    if (parent == nullptr) {
        return const_cast<LayoutWindow*>(this);
    }
    auto* tabs = qobject_cast<TabControl*>(parent);
    return tabs != nullptr ? tabs->page() : parent;
}

void LayoutWindow::keep(const ControlLayout& entry, QWidget* made) {
    // emplace keeps the first control of a name; a later duplicate is made but cannot be found by
    // that name.
    m_controls.emplace(std::string(entry.name), made);
    // Each of these three keeps the first control of its kind and ignores later ones.
    m_reportList = m_reportList ? m_reportList : qobject_cast<ReportList*>(made);
    m_statusBar = m_statusBar ? m_statusBar : qobject_cast<StatusBar*>(made);
    m_tabControl = m_tabControl ? m_tabControl : qobject_cast<TabControl*>(made);
    if (entry.kind == ControlKind::Button) {
        // A Button entry must be made as a QPushButton, or this cast is invalid.
        connect(static_cast<QPushButton*>(made), &QPushButton::clicked, this,
                [this, name = entry.name] {
                    // A copy: the handler may close this window while it runs.
                    const auto clicked = m_events.clicked;
                    if (clicked) {
                        clicked(name);
                    }
                });
    }
}

// Where the status bar meets the bottom edge of the buttons and labels, those stay on top.
void LayoutWindow::raiseAboveStatusBar() {
    for (QWidget* made : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QPushButton*>(made) || qobject_cast<QLabel*>(made)) {
            made->raise();
        }
    }
}

QWidget* LayoutWindow::control(std::string_view name) const {
    if (name.empty()) {
        return const_cast<LayoutWindow*>(this);
    }
    const auto found = m_controls.find(name);
    if (found != m_controls.end()) {
        return found->second;
    }
    // With no status bar, an unknown name gives nullptr.
    return m_statusBar != nullptr ? m_statusBar->part(statusPartOf(name)) : nullptr;
}

QAction* LayoutWindow::menuCommand(std::string_view caption) const {
    return m_menus != nullptr ? m_menus->command(caption) : nullptr;
}

void LayoutWindow::setCaption(std::string_view name, const QString& caption) {
    setControlCaption(control(name), caption);
}

QString LayoutWindow::editText(std::string_view name) const {
    QWidget* edit = control(name);
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        return line->text();
    }
    if (auto* multiLine = qobject_cast<QPlainTextEdit*>(edit)) {
        // Qt joins lines with "\n"; "a\nb" is answered as "a\r\nb".
        return multiLine->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return {};
}

void LayoutWindow::setEditText(std::string_view name, const QString& text) {
    QWidget* edit = control(name);
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setText(text);
        // Shows a long text from its start rather than its end.
        line->setCursorPosition(0);
    } else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(edit)) {
        // Turns "a\r\nb" back into "a\nb" for the multi-line edit.
        multiLine->setPlainText(
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void LayoutWindow::closeWithoutAsking() {
    // The flag is never set back, so any later close won't ask either.
    m_askBeforeClosing = false;
    close();
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
    // Copied before the call so that the handler can replace or clear the callback without harm.
    const auto canClose = m_events.canClose;
    if (m_askBeforeClosing && canClose && !canClose()) {
        event->ignore();
        return;
    }
    // Set before accept so that isClosed answers true while WA_DeleteOnClose waits for the
    // deletion.
    m_closed = true;
    event->accept();
}

} // namespace lindquay

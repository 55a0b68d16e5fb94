#pragma once

#include "ui/WindowEvents.h"
#include "ui/WindowTable.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QAbstractItemModel;
class QAction;

namespace lindquay {

class HiddenMenus;
class ReportList;
class StatusBar;
class TabControl;

// A top-level window built from the window table: its caption, icon and buttons of the frame,
// a client area of the table's size, and every control made through the ControlFactory, found
// by its name (its objectName too). The window has no logic of its own: it raises clicks,
// menu commands and close requests to whoever made it. Esc asks to close it, as the close box
// does. Main thread only.
class LayoutWindow : public QWidget {
    Q_OBJECT
public:
    using Events = WindowEvents;

    // The window is deleted once closed. `listModel` feeds its report list, if it has one.
    LayoutWindow(const WindowLayout& layout, QAbstractItemModel& listModel, Events events);

    // The control with this name, a status bar part by its name (状态条1_n) too, the window
    // itself for the empty name; nullptr when there is none.
    QWidget* control(std::string_view name) const;
    // nullptr where the window has none.
    ReportList* reportList() const { return m_reportList; }
    StatusBar* statusBar() const { return m_statusBar; }
    TabControl* tabControl() const { return m_tabControl; }
    // The command of the hidden menus with this caption, nullptr when there is none.
    QAction* menuCommand(std::string_view caption) const;

    // The caption of the window, a button, a label, a group box or a status bar part.
    void setCaption(std::string_view name, const QString& caption);
    // The text of an edit box, lines joined by "\r\n" as in a Windows edit box; empty for a
    // control that is none.
    QString editText(std::string_view name) const;
    void setEditText(std::string_view name, const QString& text);

    // Closes the window without asking its close request.
    void closeWithoutAsking();
    // The window's close was accepted: it is deleted at the next event pass and takes no more
    // work meanwhile.
    bool isClosed() const { return m_closed; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpFrame(const WindowLayout& layout);
    void createControls(const WindowLayout& layout, QAbstractItemModel& listModel);
    QWidget* parentFor(const ControlLayout& entry) const;
    void keep(const ControlLayout& entry, QWidget* control);
    void raiseAboveStatusBar();

    Events m_events;
    bool m_askBeforeClosing = true;
    bool m_closed = false;
    std::map<std::string, QWidget*, std::less<>> m_controls;
    ReportList* m_reportList = nullptr;
    StatusBar* m_statusBar = nullptr;
    TabControl* m_tabControl = nullptr;
    HiddenMenus* m_menus = nullptr;
};

} // namespace lindquay

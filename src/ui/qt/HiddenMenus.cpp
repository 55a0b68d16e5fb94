/*
 * Builds a menu bar that is never shown, whose commands each report their caption through one
 * shared callback.
 */
#include "ui/qt/HiddenMenus.h"

#include "ui/qt/QtText.h"

#include <QAction>
#include <QMenu>

namespace lindquay {

HiddenMenus::HiddenMenus(std::span<const MenuLayout> menus, Chosen chosen, QWidget* window)
    : QMenuBar(window), m_chosen(std::move(chosen)) {
    setObjectName(QStringLiteral("菜单栏"));
    setAccessibleName(QStringLiteral("菜单栏"));
    hide();
    for (const MenuLayout& menu : menus) {
        addMenu(menu);
    }
}

void HiddenMenus::addMenu(const MenuLayout& layout) {
    const QString title = utf8ToQString(layout.title);
    QMenu* menu = QMenuBar::addMenu(title);
    menu->setObjectName(title);
    menu->setAccessibleName(title);
    for (const std::string_view caption : layout.items) {
        if (caption.empty()) {
            menu->addSeparator();
            continue;
        }
        QAction* command = menu->addAction(utf8ToQString(caption));
        command->setObjectName(utf8ToQString(caption));
        // The caption's view, not a copy of its text, is captured, so the table's text must
        // outlive the command.
        connect(command, &QAction::triggered, this, [this, caption] {
            // A copy: the command may close the window, and these menus with it, while it runs.
            const Chosen chosen = m_chosen;
            if (chosen) {
                chosen(caption);
            }
        });
    }
    // Hides the menu's title on the bar; its actions still exist and can be found and triggered.
    menu->menuAction()->setVisible(false);
}

QAction* HiddenMenus::command(std::string_view caption) const {
    // Searches all descendants by object name, which addMenu set to each caption.
    return findChild<QAction*>(utf8ToQString(caption));
}

} // namespace lindquay

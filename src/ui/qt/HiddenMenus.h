#pragma once

#include "ui/WindowTable.h"

#include <QMenuBar>
#include <functional>
#include <span>
#include <string_view>

class QAction;

namespace lindquay {

// The window's menus of the table, hidden: the bar shows none of them, but every command
// exists, named by its caption, and raises `chosen` with that caption when triggered.
class HiddenMenus : public QMenuBar {
    Q_OBJECT
public:
    using Chosen = std::function<void(std::string_view caption)>;

    HiddenMenus(std::span<const MenuLayout> menus, Chosen chosen, QWidget* window);

    // The command with this caption, nullptr when there is none.
    QAction* command(std::string_view caption) const;

private:
    void addMenu(const MenuLayout& layout);

    Chosen m_chosen;
};

} // namespace lindquay

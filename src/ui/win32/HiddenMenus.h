#pragma once

#include "ui/WindowTable.h"

#include <windows.h>

#include <span>
#include <string_view>
#include <vector>

namespace lindquay {

// A window's hidden menus: made but never attached, so that the window shows none of their
// commands, yet every command exists and its identifier reaches the window as a menu command
// would. Main thread only.
class HiddenMenus {
public:
    // The commands are numbered from `firstCommandId` in the order of the table.
    HiddenMenus(std::span<const MenuLayout> menus, int firstCommandId);
    ~HiddenMenus();
    HiddenMenus(const HiddenMenus&) = delete;
    HiddenMenus& operator=(const HiddenMenus&) = delete;

    // The identifier of the command of this caption, 0 when there is none.
    int commandId(std::string_view caption) const;
    // The caption of the command of this identifier, empty when there is none.
    std::string_view captionOf(int commandId) const;

private:
    int m_firstCommandId;
    std::vector<HMENU> m_menus;
    std::vector<std::string_view> m_captions; // by identifier minus m_firstCommandId
};

} // namespace lindquay

/*
 * Builds one popup menu per table menu and numbers the string items consecutively from the first
 * identifier, across all menus. The captions are kept in that same order, so an identifier and a
 * caption convert both ways by index. The menus are destroyed with the object.
 */
#include "ui/win32/HiddenMenus.h"

#include "ui/win32/WideText.h"

#include <algorithm>

namespace lindquay {

HiddenMenus::HiddenMenus(std::span<const MenuLayout> menus, int firstCommandId)
    : m_firstCommandId(firstCommandId) {
    for (const MenuLayout& menuLayout : menus) {
        HMENU menu = CreatePopupMenu();
        for (std::string_view item : menuLayout.items) {
            // A separator takes no identifier: items Open, empty, Quit numbered from 1000 get 1000
            // and 1001.
            if (item.empty()) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const int id = m_firstCommandId + static_cast<int>(m_captions.size());
            m_captions.push_back(item);
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), wideFromUtf8(item).c_str());
        }
        m_menus.push_back(menu);
    }
}

HiddenMenus::~HiddenMenus() {
    for (HMENU menu : m_menus) {
        DestroyMenu(menu);
    }
}

int HiddenMenus::commandId(std::string_view caption) const {
    // With repeated captions, the first and lowest identifier is found.
    const auto found = std::find(m_captions.begin(), m_captions.end(), caption);
    return found == m_captions.end()
               ? 0
               : m_firstCommandId + static_cast<int>(found - m_captions.begin());
}

std::string_view HiddenMenus::captionOf(int commandId) const {
    const int index = commandId - m_firstCommandId;
    return index >= 0 && index < static_cast<int>(m_captions.size())
               ? m_captions[static_cast<std::size_t>(index)]
               : std::string_view();
}

} // namespace lindquay

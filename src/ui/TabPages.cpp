/*
 * Holds a show flag for each tab page, checked against the page range and against the count of
 * pages still showing.
 */
#include "ui/TabPages.h"

#include <algorithm>

namespace lindquay {

bool TabPages::isVisible(int page) const {
    return page >= 0 && page < count() && m_visible[static_cast<std::size_t>(page)];
}

bool TabPages::setVisible(int page, bool visible) {
    if (page < 0 || page >= count()) {
        return false;
    }
    const auto showing = std::count(m_visible.begin(), m_visible.end(), true);
    // Hiding a page that is already hidden passes even when only one page shows, as isVisible is
    // false for it.
    if (!visible && showing <= 1 && isVisible(page)) {
        return false;
    }
    m_visible[static_cast<std::size_t>(page)] = visible;
    return true;
}

} // namespace lindquay

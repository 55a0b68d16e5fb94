#pragma once

#include <vector>

namespace lindquay {

// Which pages of a tab control show. The last page showing can't be hidden: a tab control
// without a page would leave its controls nowhere.
class TabPages {
public:
    explicit TabPages(int count) : m_visible(static_cast<std::size_t>(count), true) {}

    int count() const { return static_cast<int>(m_visible.size()); }
    bool isVisible(int page) const;
    // Shows or hides page n; false, with nothing changed, for no page n or for hiding the last
    // page showing.
    bool setVisible(int page, bool visible);

private:
    std::vector<bool> m_visible;
};

} // namespace lindquay

#pragma once

#include "ui/TabPages.h"

#include <QPointer>
#include <QTabWidget>
#include <utility>
#include <vector>

namespace lindquay {

// The tab control, with one page captioned and named as the table's entry. Controls the table
// places in the tab control lie over that page: they live on it, and keep their place relative
// to the tab control once the page's own place is known. Which pages show is a TabPages; this
// only draws it.
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    TabControl(const QString& pageCaption, QWidget* parent);

    // Where the controls placed in the tab control live.
    QWidget* page() const { return m_page; }
    // Keeps a control of the page at its geometry now, read as relative to the tab control.
    void keepPlaced(QWidget* control);
    // Shows or hides page n; false, with nothing changed, where TabPages refuses.
    bool setPageVisible(int page, bool visible);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_page = nullptr;
    TabPages m_pages{1};
    std::vector<std::pair<QPointer<QWidget>, QRect>> m_placed;
};

} // namespace lindquay

#include "ui/qt/TabControl.h"

#include <QTabBar>

namespace lindquay {

TabControl::TabControl(const QString& pageCaption, QWidget* parent) : QTabWidget(parent) {
    // Only the tabs themselves use SimSun (or the nearest font the desktop has); the controls
    // on the page keep the default GUI font.
    QFont tabFont;
    tabFont.setFamilies({QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                         QStringLiteral("WenQuanYi Micro Hei")});
    tabFont.setPixelSize(12);
    tabBar()->setFont(tabFont);
    m_page = new QWidget;
    m_page->setObjectName(pageCaption);
    m_page->setAccessibleName(pageCaption);
    addTab(m_page, pageCaption);
}

void TabControl::keepPlaced(QWidget* control) {
    m_placed.emplace_back(control, control->geometry());
}

bool TabControl::setPageVisible(int page, bool visible) {
    if (!m_pages.setVisible(page, visible)) {
        return false;
    }
    setTabVisible(page, visible);
    return true;
}

void TabControl::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    // The page area's place inside the tab control is known only once it is laid out.
    const QPoint pageOrigin = m_page->mapTo(this, QPoint(0, 0));
    for (const auto& [control, place] : m_placed) {
        if (control) {
            control->setGeometry(place.translated(-pageOrigin));
        }
    }
}

} // namespace lindquay

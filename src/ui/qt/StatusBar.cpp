/*
 * Builds a status bar across the bottom of its window from label parts laid out left to right by
 * their right edges, and lets callers set and read each part's text by its number.
 */
#include "ui/qt/StatusBar.h"

#include "ui/qt/ControlCaption.h"
#include "ui/qt/QtText.h"
#include "ui/qt/SpokenLabel.h"

namespace lindquay {

StatusBar::StatusBar(const ControlLayout& entry, std::span<const StatusPartLayout> parts,
                     QWidget* window)
    : QStatusBar(window) {
    setSizeGripEnabled(false);
    // Placed from the window's current size and the entry's height only, so it lies along the
    // bottom.
    setGeometry(0, window->height() - entry.height, window->width(), entry.height);
    int left = 0;
    for (const StatusPartLayout& layout : parts) {
        QLabel* part = makePart(entry.name, static_cast<int>(m_parts.size()), layout);
        // A negative right edge stretches the part to the bar's width: edges 100, 250, -1 on a
        // 600-pixel bar give parts 0-100, 100-250 and 250-600.
        const int right = layout.rightEdge < 0 ? width() : layout.rightEdge;
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        part->setGeometry(left, 0, right - left, entry.height);
        m_parts.append(part);
        left = right;
    }
}

QLabel* StatusBar::makePart(std::string_view barName, int number, const StatusPartLayout& part) {
    const SpokenNaming naming = SpokenNaming::of(part);
    const QString text = utf8ToQString(part.initialText);
    // Only a part with a spoken name becomes a SpokenLabel; others are plain labels, spoken by
    // their text.
    QLabel* label = naming.isNamed() ? new SpokenLabel(naming, text, this) : new QLabel(text, this);
    label->setObjectName(objectNameOf(barName) + QStringLiteral("_%1").arg(number));
    return label;
}

void StatusBar::setText(int part, const QString& text) {
    setControlCaption(this->part(part), text);
}

QString StatusBar::text(int part) const {
    const QLabel* label = this->part(part);
    return label != nullptr ? label->text() : QString();
}

QLabel* StatusBar::part(int part) const {
    return part >= 0 && part < m_parts.size() ? m_parts[part] : nullptr;
}

} // namespace lindquay

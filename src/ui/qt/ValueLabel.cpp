/*
 * Keeps a value label's accessible name as its description plus the current value, renewed on
 * every setValue.
 */
#include "ui/qt/ValueLabel.h"

namespace lindquay {

ValueLabel::ValueLabel(QString whatItShows, const QString& value, QWidget* parent)
    : QLabel(parent), m_whatItShows(std::move(whatItShows)) {
    setValue(value);
}

void ValueLabel::setValue(const QString& value) {
    setText(value);
    setAccessibleName(value.isEmpty() ? m_whatItShows : m_whatItShows + QLatin1Char(' ') + value);
}

} // namespace lindquay

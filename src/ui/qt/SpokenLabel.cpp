/*
 * Keeps a label's accessible name following its shown text, recomputed by its SpokenNaming on each
 * setShown.
 */
#include "ui/qt/SpokenLabel.h"

namespace lindquay {

SpokenLabel::SpokenLabel(SpokenNaming naming, const QString& shown, QWidget* parent)
    : QLabel(parent), m_naming(naming) {
    setShown(shown);
}

void SpokenLabel::setShown(const QString& shown) {
    setText(shown);
    setAccessibleName(QString::fromStdString(m_naming.spoken(shown.toStdString())));
}

} // namespace lindquay

/*
 * Shows an occasional note and names itself for screen readers by that note, or by its purpose
 * while empty.
 */
#include "ui/qt/NoteLabel.h"

namespace lindquay {

NoteLabel::NoteLabel(QString whatItIsFor, QWidget* parent)
    : QLabel(parent), m_whatItIsFor(std::move(whatItIsFor)) {
    setNote({});
}

void NoteLabel::setNote(const QString& note) {
    setText(note);
    setAccessibleName(note.isEmpty() ? m_whatItIsFor : note);
}

} // namespace lindquay

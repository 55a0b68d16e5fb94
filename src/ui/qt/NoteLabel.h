#pragma once

#include <QLabel>

namespace lindquay {

// A label that shows a whole sentence now and then ("未能创建 3 项"). A screen reader names it
// by that sentence, or by what it is for while it shows nothing.
class NoteLabel : public QLabel {
    Q_OBJECT
public:
    NoteLabel(QString whatItIsFor, QWidget* parent);

    void setNote(const QString& note);

private:
    QString m_whatItIsFor;
};

} // namespace lindquay

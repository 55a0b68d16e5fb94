#pragma once

#include <QLabel>

namespace lindquay {

// A label that shows a changing value (a count, a progress). A screen reader names it by what
// it shows followed by the value ("进度 12/2000"), so an empty value still has a name.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    ValueLabel(QString whatItShows, const QString& value, QWidget* parent);

    void setValue(const QString& value);

private:
    QString m_whatItShows;
};

} // namespace lindquay

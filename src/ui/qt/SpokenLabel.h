#pragma once

#include "ui/SpokenName.h"

#include <QLabel>

namespace lindquay {

// A label whose text alone does not say what it is: a value (a count, a progress) or a note
// shown now and then. A screen reader names it from the text it shows now by the table's
// naming ("进度 12/2000", "未能创建 3 项"), so an empty label still has a name.
class SpokenLabel : public QLabel {
    Q_OBJECT
public:
    SpokenLabel(SpokenNaming naming, const QString& shown, QWidget* parent);

    void setShown(const QString& shown);

private:
    SpokenNaming m_naming;
};

} // namespace lindquay

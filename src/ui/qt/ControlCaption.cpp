/*
 * Routes a caption to the setter that matches the widget's kind, trying the kinds in a fixed
 * order.
 */
#include "ui/qt/ControlCaption.h"

#include "ui/qt/SpokenLabel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace lindquay {

void setControlCaption(QWidget* control, const QString& caption) {
    if (control == nullptr) {
        return;
    }
    if (control->isWindow()) {
        control->setWindowTitle(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(caption);
    } else if (auto* spoken = qobject_cast<SpokenLabel*>(control)) {
        spoken->setShown(caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(caption);
    }
}

} // namespace lindquay

#pragma once

#include <QString>

class QWidget;

namespace lindquay {

// Shows a caption on a control as its kind shows one: a window's title, a button's text, a
// label's text (a value label's value, a note label's note, so that their spoken names
// follow), a group box's title. Other controls have no caption: nothing happens.
void setControlCaption(QWidget* control, const QString& caption);

} // namespace lindquay

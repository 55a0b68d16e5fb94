#pragma once

#include "ui/WindowTable.h"

class QWidget;

namespace lindquay {

// Gives a control made from the table the name a screen reader speaks: the table's spoken
// name, or for an edit box the caption of the label made right before it (`madeBefore`),
// without its colon, that label becoming the box's buddy. A label showing a value and the
// status bar's parts name themselves (SpokenLabel); any other control is spoken by its own
// text.
void giveSpokenName(const ControlLayout& entry, QWidget* control, QWidget* madeBefore);

} // namespace lindquay

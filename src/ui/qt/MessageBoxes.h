#pragma once

#include <QString>

namespace lindquay {

// A modal message box of a MessageBoxStyle (its buttons and icon), named 信息框; the first
// button is the default. Answers a MessageBoxResult: the button pressed; Esc and the close box
// answer Cancel where the box has a Cancel button, OK where OK is its only button, and are
// refused otherwise, as on Windows. Main thread only.
int showMessageBox(const QString& text, int style, const QString& title);

} // namespace lindquay

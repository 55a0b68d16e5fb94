#pragma once

#include <QString>
#include <QStringList>

namespace lindquay {

// The open-file dialog, modal, named 通用对话框1: Qt's own dialog rather than the desktop's,
// so that it behaves alike everywhere. `filter` is description and pattern pairs joined by "|"
// ("图片格式（*.jpg）|*.jpg"); the file must exist. `fileName` pre-fills the name box and becomes
// the chosen file's full path on OK (answer true); on Cancel it is left as it was. Main thread
// only.
bool showOpenFileDialog(const QString& initialFolder, const QString& filter, QString& fileName);

} // namespace lindquay

#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace lindquay {

// Makes a window and every control in it one drop area for local files: anything else
// (dragged text, remote addresses) is refused over the whole window, so that no edit box takes
// it as typed text. Each drop hands on the dropped paths as program texts. Owned by the window.
// Main thread only.
class FileDropTarget : public QObject {
public:
    using GotFiles = std::function<void(const std::vector<std::string>& paths)>;

    FileDropTarget(QWidget* window, GotFiles gotFiles);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QStringList localFiles(const QMimeData* data);
    void drop(const QStringList& files) const;

    GotFiles m_gotFiles;
};

} // namespace lindquay

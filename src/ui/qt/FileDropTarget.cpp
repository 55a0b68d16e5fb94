/*
 * Turns drag-and-drop events on a window and its controls into a callback with local paths: the
 * constructor installs one event filter on each widget, the filter accepts or refuses each drag,
 * and drop converts the paths.
 */
#include "ui/qt/FileDropTarget.h"

#include "ui/qt/QtText.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <vector>

namespace lindquay {

FileDropTarget::FileDropTarget(QWidget* window, GotFiles gotFiles)
    : QObject(window), m_gotFiles(std::move(gotFiles)) {
    // Only widgets that exist at construction join the area, so the window's controls must be made
    // first.
    QList<QWidget*> area = window->findChildren<QWidget*>();
    area.prepend(window);
    for (QWidget* widget : area) {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    auto* dragged = static_cast<QDropEvent*>(event);
    const QStringList files = localFiles(dragged->mimeData());
    if (files.isEmpty()) {
        // Returning true even when refusing keeps the widget itself, such as an edit box, from
        // handling the drag.
        dragged->ignore();
        return true;
    }
    dragged->acceptProposedAction();
    // Enter and move events are only accepted, so the cursor shows a drop is possible; paths are
    // handed on once, at the drop.
    if (type == QEvent::Drop) {
        drop(files);
    }
    return true;
}

QStringList FileDropTarget::localFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

void FileDropTarget::drop(const QStringList& files) const {
    if (!m_gotFiles) {
        return;
    }
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files.size()));
    for (const QString& file : files) {
        paths.push_back(fromQString(file));
    }
    m_gotFiles(paths);
}

} // namespace lindquay

/*
 * Adapts the Qt UI to the ToolkitDriver interface, so shared tests can open, click, close and drop
 * files on windows without knowing the toolkit. makeToolkitDriver returns a new driver that owns
 * its own QtUi.
 */
#include "ToolkitDriver.h"

#include "ui/qt/LayoutWindow.h"
#include "ui/qt/QtUi.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace lindquay::test {
namespace {

class QtToolkitDriver final : public ToolkitDriver {
public:
    UiPort& ui() override { return m_ui; }
    void bindWindow(WindowId window, WindowBindings bindings) override {
        m_ui.bindWindow(window, std::move(bindings));
    }
    // The window's address serves as its identity; null when the window is not open.
    const void* instance(WindowId window) const override { return m_ui.window(window); }
    bool isVisible(WindowId window) const override {
        const LayoutWindow* shown = m_ui.window(window);
        return shown != nullptr && shown->isVisible();
    }
    void passEvents() override {
        // A plain event pass can leave deleteLater requests queued, so deferred deletes are
        // flushed here so closed windows are actually gone.
        m_ui.processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void click(WindowId window, std::string_view button) override {
        // qobject_cast gives null when the control is missing or is not a push button; ASSERT then
        // ends this call.
        auto* control = qobject_cast<QPushButton*>(m_ui.window(window)->control(button));
        ASSERT_NE(control, nullptr) << button;
        control->click();
    }
    void closeAsUser(WindowId window) override { m_ui.window(window)->close(); }
    bool dropFiles(WindowId window, const std::vector<std::string>& names) override {
        QList<QUrl> urls;
        for (const std::string& name : names) {
            // Each name is placed under /照片/ as a local file.
            urls.append(
                QUrl::fromLocalFile(QStringLiteral("/照片/") + QString::fromStdString(name)));
        }
        QMimeData data;
        data.setUrls(urls);
        QWidget* target = m_ui.window(window);
        const QPoint at = target->rect().center();
        // Enter and drop both go to the window's centre; the result is true only when both events
        // were accepted.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return enter.isAccepted() && drop.isAccepted();
    }

private:
    QtUi m_ui;
};

} // namespace

std::unique_ptr<ToolkitDriver> makeToolkitDriver() {
    return std::make_unique<QtToolkitDriver>();
}

} // namespace lindquay::test

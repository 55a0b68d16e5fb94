#include "ui/qt/WindowCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace lindquay {
namespace {

// How long a window manager may take to report the frame of a new window.
constexpr int kFrameWaitMs = 2000;

QMargins frameMarginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QPoint centredFramePosition(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QRect frame = window->frameGeometry();
    if (screen != nullptr) {
        frame.moveCenter(screen->availableGeometry().center());
    }
    return frame.topLeft();
}

// Watches a window's first moves and resizes for the frame that the window manager adds.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, QMargins placedWith, QPoint placedAt)
        : QObject(window), m_window(window), m_placedWith(placedWith), m_placedAt(placedAt) {
        window->installEventFilter(this);
        QTimer::singleShot(kFrameWaitMs, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            check();
        }
        return false;
    }

private:
    void check() {
        const QMargins now = frameMarginsOf(m_window);
        if (now == m_placedWith) {
            return;
        }
        // The frame arrived. The manager keeps the client area where it was (or the frame's
        // corner, by its gravity): either way the window is centred again, unless the user has
        // moved it since.
        const QPoint clientWas = m_placedAt + QPoint(m_placedWith.left(), m_placedWith.top());
        const bool untouched = m_window->geometry().topLeft() == clientWas ||
                               m_window->frameGeometry().topLeft() == m_placedAt;
        m_window->removeEventFilter(this);
        if (untouched) {
            m_window->move(centredFramePosition(m_window));
        }
        deleteLater();
    }

    QWidget* m_window;
    QMargins m_placedWith;
    QPoint m_placedAt;
};

} // namespace

void centreOnScreen(QWidget* window) {
    const QPoint position = centredFramePosition(window);
    window->move(position);
    new FrameWatch(window, frameMarginsOf(window), position);
}

} // namespace lindquay

#include "ui/qt/MessageBoxes.h"

#include "ui/MessageBoxStyle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>

#include <utility>
#include <vector>

namespace lindquay {
namespace {

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, int>>;

// The buttons of a set, in the order Windows shows them, with what each answers.
Buttons buttonsFor(BoxButtons set) {
    using Box = QMessageBox;
    switch (set) {
    case BoxButtons::Ok:
        return {{Box::Ok, MessageBoxResult::kOk}};
    case BoxButtons::OkCancel:
        return {{Box::Ok, MessageBoxResult::kOk}, {Box::Cancel, MessageBoxResult::kCancel}};
    case BoxButtons::AbortRetryIgnore:
        return {{Box::Abort, MessageBoxResult::kAbort},
                {Box::Retry, MessageBoxResult::kRetry},
                {Box::Ignore, MessageBoxResult::kIgnore}};
    case BoxButtons::YesNoCancel:
        return {{Box::Yes, MessageBoxResult::kYes},
                {Box::No, MessageBoxResult::kNo},
                {Box::Cancel, MessageBoxResult::kCancel}};
    case BoxButtons::YesNo:
        return {{Box::Yes, MessageBoxResult::kYes}, {Box::No, MessageBoxResult::kNo}};
    case BoxButtons::RetryCancel:
        return {{Box::Retry, MessageBoxResult::kRetry}, {Box::Cancel, MessageBoxResult::kCancel}};
    }
    return {{Box::Ok, MessageBoxResult::kOk}};
}

QMessageBox::Icon qtIconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Stop:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Keeps Esc and the close box from closing a box that has neither Cancel nor OK alone: Qt
// would take No or Abort for them, Windows ignores them.
class ClosingOnlyByAButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int showMessageBox(const QString& text, int style, const QString& title) {
    const BoxButtons set = buttonsOf(style);
    QMessageBox box(qtIconOf(iconOf(style)), title, text);
    box.setObjectName(QStringLiteral("信息框"));
    const Buttons buttons = buttonsFor(set);
    QMessageBox::StandardButtons standard;
    for (const auto& [button, answer] : buttons) {
        standard |= button;
    }
    box.setStandardButtons(standard);
    box.setDefaultButton(buttons.front().first);
    // A box with a Cancel button takes Esc and the close box as Cancel, one with OK alone as OK.
    const bool closable = set == BoxButtons::Ok || box.button(QMessageBox::Cancel) != nullptr;
    if (set == BoxButtons::Ok) {
        box.setEscapeButton(QMessageBox::Ok);
    } else if (closable) {
        box.setEscapeButton(QMessageBox::Cancel);
    }
    ClosingOnlyByAButton onlyByAButton;
    if (!closable) {
        box.installEventFilter(&onlyByAButton);
    }
    box.exec();
    int pressed = MessageBoxResult::kCancel;
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == box.button(button)) {
            pressed = answer;
        }
    }
    return boxAnswer(style, pressed);
}

} // namespace lindquay

/*
 * Runs QtUi::messageBox once for each style and each way of closing, and checks the result code it
 * returns and the icon the box showed. answerBox builds a QtUi and a ModalAnswerer, and gives the
 * answerer a handler that gets the box dialog. The handler reads the icon first and then closes
 * the box, which lets the blocked messageBox call return. The cases table pairs a style number
 * with a way of closing and the result and icon expected.
 */
#include "ui/qt/QtUi.h"

#include "ModalAnswerer.h"
#include "ui/MessageBoxStyle.h"

#include <QTest>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

using test::ModalAnswerer;

// Shows one box of the style, closes it the given way, and returns what the box answered and
// the icon it showed.
std::pair<int, QMessageBox::Icon> answerBox(int style, ModalAnswerer::Answer close) {
    QtUi ui;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalAnswerer boxes;
    // The icon is captured by reference and set inside the handler. It must be read before
    // close(dialog) answers the box, and it holds its value by the time messageBox returns.
    boxes.then([&](QDialog& dialog) {
        // qobject_cast gives null for a dialog that is not a QMessageBox, so this handler expects
        // the box to be the only modal dialog it is handed.
        icon = qobject_cast<QMessageBox*>(&dialog)->icon();
        close(dialog);
    });
    const int result = ui.messageBox("text", style, std::nullopt);
    return {result, icon};
}

TEST(MessageBoxTest, EachStyleShowsItsIconAndAnswersByHowItWasClosed) {
    // Escape and close() are taken only where the box accepts them. In the cases, Note, Stop,
    // Question, Yes/No/Cancel and Retry/Cancel boxes accept them and answer OK or Cancel.
    const ModalAnswerer::Answer escape = [](QDialog& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
    };
    const ModalAnswerer::Answer closeBox = [](QDialog& box) { box.close(); };
    const ModalAnswerer::Answer ok = ModalAnswerer::press(QMessageBox::Ok);
    // Tries Esc and the close box first; where they are refused, presses the button.
    const auto refusedThen = [](QMessageBox::StandardButton button) -> ModalAnswerer::Answer {
        // The cases use this for Yes/No and Abort/Retry/Ignore boxes, which are expected to ignore
        // both Esc and close() and stay showing.
        return [button](QDialog& box) {
            QTest::keyClick(&box, Qt::Key_Escape);
            box.close();
            // Press the button only if the box is still up. If Esc or close had been taken, the
            // expected result of the case fails instead of a press landing on a closed dialog.
            if (box.isVisible()) {
                ModalAnswerer::press(button)(box);
            }
        };
    };
    const auto press = [](QMessageBox::StandardButton button) {
        return ModalAnswerer::press(button);
    };
    // Style numbers for button sets that have no MessageBoxStyle name. kWarningIcon is ORed in to
    // add an icon to a button set. For example, 2 | 48 gives Abort/Retry/Ignore with
    // QMessageBox::Warning.
    constexpr int kYesNo = 4;
    constexpr int kAbortRetryIgnore = 2;
    constexpr int kYesNoCancel = 3;
    constexpr int kRetryCancel = 5;
    constexpr int kOkCancel = 1;
    constexpr int kWarningIcon = 48;
    // One row of the table: the style number, a label for the trace, how to close the box, and the
    // result and icon expected.
    struct Case {
        int style;
        const char* how;
        ModalAnswerer::Answer close;
        int result;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MessageBoxStyle::kNote, "Esc", escape, MessageBoxResult::kOk, QMessageBox::NoIcon},
        {MessageBoxStyle::kStop, "close box", closeBox, MessageBoxResult::kOk,
         QMessageBox::Critical},
        {MessageBoxStyle::kInformation, "OK", ok, MessageBoxResult::kOk, QMessageBox::Information},
        {MessageBoxStyle::kQuestion, "Esc", escape, MessageBoxResult::kCancel,
         QMessageBox::Question},
        {MessageBoxStyle::kQuestion, "close box", closeBox, MessageBoxResult::kCancel,
         QMessageBox::Question},
        {MessageBoxStyle::kQuestion, "OK", ok, MessageBoxResult::kOk, QMessageBox::Question},
        {kOkCancel, "Cancel", press(QMessageBox::Cancel), MessageBoxResult::kCancel,
         QMessageBox::NoIcon},
        {kYesNo, "Yes", press(QMessageBox::Yes), MessageBoxResult::kYes, QMessageBox::NoIcon},
        {kYesNo, "No", press(QMessageBox::No), MessageBoxResult::kNo, QMessageBox::NoIcon},
        {kYesNo, "Esc and the close box refused, then Yes", refusedThen(QMessageBox::Yes),
         MessageBoxResult::kYes, QMessageBox::NoIcon},
        {kAbortRetryIgnore | kWarningIcon, "Esc and the close box refused, then Retry",
         refusedThen(QMessageBox::Retry), MessageBoxResult::kRetry, QMessageBox::Warning},
        {kAbortRetryIgnore, "Abort", press(QMessageBox::Abort), MessageBoxResult::kAbort,
         QMessageBox::NoIcon},
        {kAbortRetryIgnore, "Ignore", press(QMessageBox::Ignore), MessageBoxResult::kIgnore,
         QMessageBox::NoIcon},
        {kYesNoCancel, "Esc", escape, MessageBoxResult::kCancel, QMessageBox::NoIcon},
        {kYesNoCancel, "No", press(QMessageBox::No), MessageBoxResult::kNo, QMessageBox::NoIcon},
        {kRetryCancel, "close box", closeBox, MessageBoxResult::kCancel, QMessageBox::NoIcon},
        {kRetryCancel, "Retry", press(QMessageBox::Retry), MessageBoxResult::kRetry,
         QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", " << c.how);
        // Each case builds its own QtUi and ModalAnswerer inside answerBox, so no answer handler
        // carries over from one box to the next.
        const auto [result, icon] = answerBox(c.style, c.close);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(icon, c.icon);
    }
}

} // namespace
} // namespace lindquay

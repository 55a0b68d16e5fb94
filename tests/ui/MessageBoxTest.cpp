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
    boxes.then([&](QDialog& dialog) {
        icon = qobject_cast<QMessageBox*>(&dialog)->icon();
        close(dialog);
    });
    const int result = ui.messageBox("text", style, std::nullopt);
    return {result, icon};
}

TEST(MessageBoxTest, EachStyleShowsItsIconAndAnswersByHowItWasClosed) {
    const ModalAnswerer::Answer escape = [](QDialog& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
    };
    const ModalAnswerer::Answer closeBox = [](QDialog& box) { box.close(); };
    const ModalAnswerer::Answer ok = ModalAnswerer::press(QMessageBox::Ok);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", " << c.how);
        const auto [result, icon] = answerBox(c.style, c.close);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(icon, c.icon);
    }
}

} // namespace
} // namespace lindquay

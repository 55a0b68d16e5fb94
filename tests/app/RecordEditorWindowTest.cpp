/*
 * Exercises the record editor of the Qt program: its layout and stored texts, reopening and
 * closing it, outliving the main window, the masked input box, centring, field lengths, file
 * drops, the upload dialog, and handlers that close or reopen the editor while a box is up. The
 * fixture writes a 20-entry cache database with 秘密 as an extra argument, starts the program in a
 * temporary run folder, and on teardown deletes any editor still open. ModalAnswerer answers the
 * queued dialogs in order. editor and field look windows and controls up by name, and give null
 * once the editor is gone.
 */
#include "app/qt/QtProgram.h"

#include "LaidOutAsTheTable.h"
#include "ModalAnswerer.h"
#include "SampleCache.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "ui/ControlNames.h"
#include "ui/qt/LayoutWindow.h"
#include "ui/qt/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

using test::ModalAnswerer;

class RecordEditorWindowTest : public testing::Test {
protected:
    RecordEditorWindowTest() {
        std::filesystem::current_path(runDirectory.path());
        sample::TreeShape shape;
        shape.entries = 20;
        // 秘密 is the same text the management test later types into the masked box.
        EXPECT_FALSE(sample::writeCacheDatabase(runDirectory.hostPath("BaiduYunCacheFileV0.db"),
                                                sample::generateTree(shape), "秘密"));
        program.start();
    }
    ~RecordEditorWindowTest() override {
        // The editor has no parent, so it is not freed with the main window.
        delete program.ui().window(WindowId::RecordEditor);
        std::filesystem::current_path(startedIn);
    }

    // Runs the command synchronously, so any box it opens must already be queued on a
    // ModalAnswerer.
    void trigger(std::string_view command) {
        program.mainWindow()->menuCommand(command)->trigger();
    }
    QWidget* editor() { return program.ui().window(WindowId::RecordEditor); }
    template <typename Widget> Widget* field(const char* name) {
        return editor()->findChild<Widget*>(QString::fromUtf8(name));
    }
    // Drags data over a control and drops it there, as the desktop would; true when the
    // control (or the window's drop area) accepted the drag.
    static bool dragAndDrop(QWidget* target, QMimeData* data) {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // As on a desktop, a refused drag gets no drop event.
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    static QMimeData* files(const QStringList& paths) {
        // The caller owns the returned data; the tests hold it in a unique_ptr.
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths) {
            // Paths starting with http become remote URLs; all others become local file URLs.
            urls.append(path.startsWith(QLatin1String("http")) ? QUrl(path)
                                                               : QUrl::fromLocalFile(path));
        }
        data->setUrls(urls);
        return data;
    }

    std::filesystem::path startedIn = std::filesystem::current_path();
    test::TempFolder runDirectory;
    QtProgram program{{runDirectory.programPath(), [](int) {}, LINDQUAY_TREE_PROGRAM}};
};

TEST_F(RecordEditorWindowTest, AddOpensTheEditorLaidOutWithItsStoredTexts) {
    trigger(menus::kAddRecord);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("新增用户"));
    EXPECT_EQ(editor()->minimumSize(), editor()->maximumSize());
    EXPECT_FALSE(editor()->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // A null parent makes the editor a top-level window of its own.
    EXPECT_EQ(editor()->parentWidget(), nullptr);
    test::expectLaidOutAsTheTable(*editor(), WindowId::RecordEditor, false);
    EXPECT_EQ(field<QPushButton>("按钮_确定")->text(), QStringLiteral("添加"));

    auto* id = field<QLineEdit>("编辑框_id");
    // The ID box starts empty and disabled; the four count boxes start at 0.
    EXPECT_EQ(id->text(), QString());
    EXPECT_FALSE(id->isEnabled());
    for (const char* zero : {"编辑框_图片", "编辑框_好评", "编辑框_差评", "编辑框_一般"}) {
        EXPECT_EQ(field<QLineEdit>(zero)->text(), QStringLiteral("0")) << zero;
    }
    auto* profile = field<QPlainTextEdit>("编辑框_简介");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->toPlainText(), QStringLiteral("暂无介绍"));
    EXPECT_TRUE(editor()->acceptDrops()) << "the whole window is the drop area";
}

TEST_F(RecordEditorWindowTest, LoadingItAgainOnlyBringsItToTheFront) {
    trigger(menus::kAddRecord);
    field<QLineEdit>("编辑框_姓名")->setText(QStringLiteral("typed"));
    QWidget* first = editor();
    // A second load while the editor is open reuses it, so the title and the typed text remain.
    trigger(menus::kModifyRecord);
    EXPECT_EQ(editor(), first);
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("新增用户"))
        << "the created handler ran once";
    EXPECT_EQ(field<QLineEdit>("编辑框_姓名")->text(), QStringLiteral("typed"));
}

TEST_F(RecordEditorWindowTest, EscClosesTheEditorWithoutAsking) {
    trigger(menus::kAddRecord);
    QApplication::setActiveWindow(editor());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor()));
    QTest::keyClick(editor(), Qt::Key_Escape);
    // The close completes after the key press returns, hence the wait for the lookup to give null.
    EXPECT_TRUE(test::waitUntil([&] { return editor() == nullptr; }));
}

TEST_F(RecordEditorWindowTest, TheEditorOutlivesTheMainWindowAndEndsTheProgramLast) {
    trigger(menus::kAddRecord);
    ModalAnswerer boxes;
    boxes.then(ModalAnswerer::press(QMessageBox::Ok)); // the exit question
    boxes.then(ModalAnswerer::press(QMessageBox::Ok)); // the failed write
    bool editorAloneKeptRunning = false;
    // The program's own message loop: it must end when the last window goes, not before.
    QTimer::singleShot(0, [&] { program.mainWindow()->close(); });
    // After 300 ms the main window should be gone while the editor remains. Clicking confirm then
    // raises the failed-write box before the editor is closed.
    QTimer::singleShot(300, [&] {
        editorAloneKeptRunning = program.mainWindow() == nullptr && editor() != nullptr;
        if (editor() != nullptr) {
            field<QPushButton>("按钮_确定")->click();
            editor()->close();
        }
    });
    // If the loop has not ended after 20000 ms, exiting with 1 fails the comparison below instead
    // of hanging the run.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    // exec returns 0 when closing the last window ends the loop.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(editorAloneKeptRunning);
    EXPECT_EQ(boxes.seen().value(1), QStringLiteral("提示|操作失败！错误内容提示|确定"));
}

TEST_F(RecordEditorWindowTest, EnterManagementAsksInAMaskedBoxAndLoadsTheList) {
    ModalAnswerer boxes;
    boxes.then(ModalAnswerer::press(QMessageBox::Ok));
    // The second answer handles the input box: it checks the masking and the cancel caption, then
    // types the password and confirms.
    boxes.then([](QDialog& dialog) {
        auto* entry = dialog.findChild<QLineEdit*>(QStringLiteral("输入框_内容"));
        EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("输入框_取消"))->text(),
                  QStringLiteral("取消(&C)"));
        entry->setText(QStringLiteral("秘密"));
        dialog.findChild<QPushButton*>(QStringLiteral("输入框_确认"))->click();
    });
    boxes.then(ModalAnswerer::press(QMessageBox::Ok));
    trigger(menus::kRefreshRecords); // opens the database
    trigger(menus::kEnterManagement);
    EXPECT_EQ(boxes.seen().value(0), QStringLiteral("信息：|读取完毕可以其他操作！|确定"));
    // For the input box, seen records only the title 提示.
    EXPECT_EQ(boxes.seen().value(1), QStringLiteral("提示"));
    EXPECT_EQ(boxes.seen().value(2), QStringLiteral("信息：|读取完毕可以其他操作！|确定"));
    // Status part 1 shows the 20 rows reloaded after the password.
    EXPECT_EQ(program.mainWindow()->statusBar()->text(1), QStringLiteral("20"));
}

TEST_F(RecordEditorWindowTest, OpensCentredWithItsFrameCounted) {
    trigger(menus::kAddRecord);
    ASSERT_TRUE(test::waitUntil([&] { return editor()->isVisible(); }));
    const QPoint centre = editor()->screen()->availableGeometry().center();
    const QRect frame = editor()->frameGeometry();
    EXPECT_GT(frame.width(), editor()->width()) << "the platform gives the window a frame";
    // A distance of up to 1 allows rounding when the screen or frame size is odd.
    EXPECT_LE((frame.center() - centre).manhattanLength(), 1)
        << frame.center().x() << "," << frame.center().y();
}

TEST_F(RecordEditorWindowTest, EditBoxesHaveNoLengthLimit) {
    trigger(menus::kAddRecord);
    // 40000 characters exceed QLineEdit's default maximum length of 32767, so the whole text fits
    // only if the limit was lifted.
    const QString longText(40000, QLatin1Char('x'));
    for (const char* name : {"编辑框_姓名", "编辑框_图片"}) {
        field<QLineEdit>(name)->setText(longText);
        EXPECT_EQ(field<QLineEdit>(name)->text().size(), longText.size()) << name;
    }
}

TEST_F(RecordEditorWindowTest, DroppedFilesReachThePictureFieldFromAnyControl) {
    trigger(menus::kAddRecord);
    struct Case {
        const char* target;
        QStringList paths;
        QString expected;
    };
    // An empty target means the editor window itself. One file is stored as its path; several are
    // each followed by \r\n.
    const Case cases[] = {
        {"", {"/照片/张三.jpg"}, "/照片/张三.jpg"},
        {"编辑框_姓名", {"/a/1.jpg", "/b/2.jpg"}, "/a/1.jpg\r\n/b/2.jpg\r\n"},
        {"编辑框_简介", {"/c/3.jpg"}, "/c/3.jpg"},
        {"按钮_确定", {"/d/4.jpg"}, "/d/4.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The non-empty test reads the string's first character.
        QWidget* target = *c.target ? field<QWidget>(c.target) : editor();
        std::unique_ptr<QMimeData> data(files(c.paths));
        EXPECT_TRUE(dragAndDrop(target, data.get()));
        QCoreApplication::processEvents(); // the handler runs once the drop has returned
        EXPECT_EQ(field<QLineEdit>("编辑框_图片")->text(), c.expected);
    }
    // The drops went to the picture field, not into the control they landed on.
    EXPECT_EQ(field<QLineEdit>("编辑框_姓名")->text(), QString()) << "not typed into the box";
    EXPECT_EQ(field<QPlainTextEdit>("编辑框_简介")->toPlainText(), QStringLiteral("暂无介绍"));
}

TEST_F(RecordEditorWindowTest, DraggedTextAndRemoteFilesAreRefused) {
    trigger(menus::kAddRecord);
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("dragged text"));
    std::unique_ptr<QMimeData> remote(files({"https://example.invalid/x.jpg"}));
    for (const char* name : {"", "编辑框_姓名", "编辑框_图片", "编辑框_简介"}) {
        SCOPED_TRACE(name);
        QWidget* target = *name ? field<QWidget>(name) : editor();
        // The same data objects are reused for every target; each drag must be refused at enter or
        // at drop.
        EXPECT_FALSE(dragAndDrop(target, text.get()));
        EXPECT_FALSE(dragAndDrop(target, remote.get()));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(field<QLineEdit>("编辑框_姓名")->text(), QString());
    // The picture field keeps its initial 0.
    EXPECT_EQ(field<QLineEdit>("编辑框_图片")->text(), QStringLiteral("0"));
    EXPECT_EQ(field<QPlainTextEdit>("编辑框_简介")->toPlainText(), QStringLiteral("暂无介绍"));
}

TEST_F(RecordEditorWindowTest, UploadShowsTheOpenFileDialogWithItsFilterAndTheLastChoice) {
    // A real file, because choosing it copies it into the Image folder.
    const auto picture = runDirectory.path() / "相册" / "张三.jpg";
    std::filesystem::create_directories(picture.parent_path());
    std::ofstream(picture) << "jpeg";
    trigger(menus::kAddRecord);
    field<QLineEdit>("编辑框_姓名")->setText(QStringLiteral("张三"));
    std::filesystem::create_directories(runDirectory.path() / "Image");

    QStringList filters;
    QStringList prefilled;
    ModalAnswerer dialogs;
    // Builds one dialog answer that records the filter and the pre-filled name. It then either
    // selects the picture and accepts, or rejects.
    const auto answer = [&](bool choose) {
        return [&, choose](QDialog& dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(fileDialog, nullptr);
            filters.append(
                fileDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText());
            prefilled.append(
                fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text());
            if (choose) {
                fileDialog->selectFile(QString::fromStdString(picture.string()));
                // accept is invoked by name through the meta-object system.
                QMetaObject::invokeMethod(fileDialog, "accept");
            } else {
                fileDialog->reject();
            }
        };
    };
    dialogs.then(answer(true));
    dialogs.then(answer(false));
    field<QPushButton>("按钮_上传")->click();
    // The field stores the copy's path relative to the run folder, with a backslash separator.
    EXPECT_EQ(field<QLineEdit>("编辑框_图片")->text(), QStringLiteral("Image\\张三.jpg"));
    EXPECT_TRUE(std::filesystem::exists(runDirectory.path() / "Image" / "张三.jpg"));
    field<QPushButton>("按钮_上传")->click();

    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], QStringLiteral("图片格式（*.jpg）"));
    // The second dialog opens pre-filled with the file chosen the first time.
    EXPECT_EQ(prefilled[1], QStringLiteral("张三.jpg")) << "the last choice pre-fills the dialog";
}

// The success box of a write runs an event pass inside the confirm handler; there the user
// closes the editor and opens it again. The handler's own close afterwards must leave the
// new editor open, and nothing may touch the deleted one.
TEST_F(RecordEditorWindowTest, AHandlersCloseNeverClosesAnEditorReopenedDuringIt) {
    ModalAnswerer boxes;
    boxes.then(ModalAnswerer::press(QMessageBox::Ok)); // 读取完毕可以其他操作！
    trigger(menus::kRefreshRecords);                   // opens the database
    trigger(menus::kAddRecord);
    field<QLineEdit>("编辑框_姓名")->setText(QStringLiteral("丁"));
    QPointer<QWidget> first = editor();
    QPointer<QWidget> second;
    // Runs while the success box is up inside the confirm handler. It closes the first editor,
    // then 50 ms later reopens an editor and presses OK.
    boxes.then([&](QDialog& success) {
        first->close();
        // The QPointer lets the delayed lambda reach the box only through a guard that turns null
        // if the box is deleted.
        QTimer::singleShot(50, [&, box = QPointer<QDialog>(&success)] {
            trigger(menus::kAddRecord);
            second = editor();
            qobject_cast<QMessageBox*>(box.data())->button(QMessageBox::Ok)->click();
        });
    });
    boxes.then(ModalAnswerer::press(QMessageBox::Ok)); // the reload's 读取完毕
    field<QPushButton>("按钮_确定")->click();

    EXPECT_EQ(boxes.seen().value(1), QStringLiteral("提示|添加成功！|确定"));
    EXPECT_TRUE(test::waitUntil([&] { return first.isNull(); }));
    QTest::qWait(50);
    // A surviving second editor shows that the handler's later close did not act on the new
    // window.
    ASSERT_FALSE(second.isNull()) << "the reopened editor was closed by the old handler";
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(editor(), second.data());
}

TEST_F(RecordEditorWindowTest, AnEditorClosedDuringTheReloadAfterAWriteGoesQuietly) {
    ModalAnswerer boxes;
    boxes.then(ModalAnswerer::press(QMessageBox::Ok)); // 读取完毕可以其他操作！
    trigger(menus::kRefreshRecords);
    trigger(menus::kAddRecord);
    field<QLineEdit>("编辑框_姓名")->setText(QStringLiteral("戊"));
    QPointer<QWidget> first = editor();
    boxes.then(ModalAnswerer::press(QMessageBox::Ok)); // 添加成功！
    // Runs while the reload's box is up: it closes the editor, then presses OK.
    boxes.then([&](QDialog& reloaded) {                // the reload's own box
        first->close();
        // Forces the deletion now, so the handler resumes with the editor already destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qobject_cast<QMessageBox*>(&reloaded)->button(QMessageBox::Ok)->click();
    });
    field<QPushButton>("按钮_确定")->click();
    // Exactly three boxes: the first load, the success box and the reload's report.
    EXPECT_EQ(boxes.seen().size(), 3);
    EXPECT_TRUE(test::waitUntil([&] { return first.isNull() && editor() == nullptr; }));
    // The reload still completed, showing all 20 rows.
    EXPECT_EQ(program.mainWindow()->statusBar()->text(1), QStringLiteral("20"));
}

} // namespace
} // namespace lindquay

/*
 * Checks through Qt's accessibility layer that the program's windows give a screen reader a name
 * for each control, and that the report list reads as a table. The fixture moves the working
 * directory into a temporary run folder and starts the program there. On teardown it deletes any
 * record editor still open and restores the starting directory. expectNames looks up each listed
 * control by object name and compares its accessible name with the table's text. It then requires
 * every other named child, apart from Qt's own qt_ objects, to speak some nonempty name.
 */
#include "app/qt/QtProgram.h"

#include "MainWindowSpokenNames.h"
#include "SampleCache.h"
#include "TempFolder.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/qt/LayoutWindow.h"
#include "ui/qt/QtUi.h"
#include "ui/qt/ReportList.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <span>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

// What a screen reader announces for a control: its accessible name.
QString spokenName(QWidget* widget) {
    // A widget with no accessible interface yields an empty name, which the second pass of
    // expectNames reports as an unnamed control.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(QAccessible::Name);
}

using NamedControl = test::SpokenControl;

class AccessibleNamesTest : public testing::Test {
protected:
    AccessibleNamesTest() {
        // The directory changes before start, so anything the program makes relative to the
        // working directory lands in the temporary folder.
        std::filesystem::current_path(runDirectory.path());
        program.start();
    }
    ~AccessibleNamesTest() override {
        // The record editor is a top-level window, so it is not freed along with the main window;
        // deleting it here keeps one test's editor out of the next test. When no editor is open
        // the lookup gives null and the delete does nothing.
        delete program.ui().window(WindowId::RecordEditor);
        std::filesystem::current_path(startedIn);
    }

    // Every control listed speaks its name, and no control of the window is left unnamed.
    static void expectNames(QWidget* window, std::initializer_list<NamedControl> table) {
        // Wraps the braced list as a span, so both forms share one checking routine.
        expectNames(window, std::span<const NamedControl>(table.begin(), table.size()));
    }
    static void expectNames(QWidget* window, std::span<const NamedControl> table) {
        for (const NamedControl& entry : table) {
            // findChild searches all descendants recursively, so a control nested in a group box
            // or a tab page is still found.
            auto* control = window->findChild<QWidget*>(QString::fromUtf8(entry.control));
            // ASSERT inside this void helper ends only this call, so the table's later entries go
            // unchecked once one control is missing.
            ASSERT_NE(control, nullptr) << entry.control;
            EXPECT_EQ(spokenName(control), QString::fromUtf8(entry.name)) << entry.control;
        }
        // The second pass covers every descendant, listed or not; it requires only that some name
        // is spoken, not any particular one.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Widgets with no object name, and Qt's internal qt_-prefixed children such as
            // scroll-area viewports, are left out.
            if (!control->objectName().isEmpty() &&
                !control->objectName().startsWith(QLatin1String("qt_"))) {
                EXPECT_FALSE(spokenName(control).isEmpty()) << control->objectName().toStdString();
            }
        }
    }

    // A member initializer runs before the constructor body changes the directory, so this holds
    // the directory the test started in.
    std::filesystem::path startedIn = std::filesystem::current_path();
    test::TempFolder runDirectory;
    // The end callback ignores its code, because these tests never check how the program ends.
    QtProgram program{{runDirectory.programPath(), [](int) {}, "lindquay-tree"}};
};

TEST_F(AccessibleNamesTest, EveryControlOfTheMainWindowSpeaksItsName) {
    LayoutWindow* main = program.mainWindow();
    expectNames(main, test::kMainWindowSpokenNames);
    // Objects the Qt window has besides the table's controls.
    expectNames(main, {
                          {"文件信息", "文件信息"},
                          {"列标题", "列标题"},
                          {"菜单栏", "菜单栏"},
                          {"员工管理菜单", "员工管理菜单"},
                      });
    // The value table can be checked only after showSpokenValues has run on the UI, so this call
    // must come first.
    test::showSpokenValues(program.ui());
    expectNames(main, test::kMainWindowSpokenValues);
}

// A screen reader reads the list through its table interface: counts, cells and the column
// titles, never by walking a child per row.
TEST_F(AccessibleNamesTest, TheListReadsAsATable) {
    // Two rows of four columns. The first row's path and name go through gb18030, so the later
    // cell check also shows that the accessible text comes out decoded as 报告.pdf.
    program.ui().appendRows(std::vector<ListRow>{
        {"1", gb18030("\\文档\\"), gb18030("报告.pdf"), "12"}, {"2", "\\", "a.txt", "0"}});
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(program.mainWindow()->reportList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::Table);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 4);
    // Column 2 is the file-name column: its header reads 文件 and row 0 holds 报告.pdf there.
    QAccessibleInterface* cell = table->cellAt(0, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("报告.pdf"));
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), QStringLiteral("文件"));

    // Found by place without a child per row, and the focus is the current cell.
    ReportList* view = program.mainWindow()->reportList();
    // visualRect is in viewport coordinates, while childAt takes screen coordinates, hence the
    // mapToGlobal.
    const QRect second = view->visualRect(view->model()->index(1, 2));
    const QPoint onSecond = view->viewport()->mapToGlobal(second.center());
    QAccessibleInterface* found = list->childAt(onSecond.x(), onSecond.y());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(QAccessible::Name), QStringLiteral("a.txt"));
    // Row 1 is the last row, so a point 40 pixels below its bottom lies under no row, and childAt
    // must give null there.
    const QPoint belowTheRows = view->viewport()->mapToGlobal(QPoint(10, second.bottom() + 40));
    EXPECT_EQ(list->childAt(belowTheRows.x(), belowTheRows.y()), nullptr);
    // Qt gives keyboard focus only within the active window, so the window is activated and
    // awaited before setFocus.
    QApplication::setActiveWindow(program.mainWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.mainWindow()));
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    // Selecting row 1 moves the current cell there, and the accessible focus child must follow it
    // to that row.
    view->selectRow(1);
    ASSERT_NE(list->focusChild(), nullptr);
    EXPECT_EQ(list->focusChild()->tableCellInterface()->rowIndex(), 1);
}

TEST_F(AccessibleNamesTest, EveryControlOfTheRecordEditorSpeaksItsName) {
    // Triggering the add command opens the record editor, which is then reached through the UI's
    // window lookup.
    program.mainWindow()->menuCommand(menus::kAddRecord)->trigger();
    QWidget* editor = program.ui().window(WindowId::RecordEditor);
    ASSERT_NE(editor, nullptr);
    expectNames(editor, {
                            {"分组框1", "用户信息"},
                            {"编辑框_id", "ID"},
                            {"编辑框_姓名", "姓名"},
                            {"编辑框_性别", "性别"},
                            {"编辑框_职务", "职务"},
                            {"编辑框_图片", "图片"},
                            {"编辑框_好评", "好评"},
                            {"编辑框_差评", "差评"},
                            {"编辑框_一般", "一般"},
                            {"编辑框_简介", "简介"},
                            {"标签2", "姓名："},
                            {"标签9", "* 员工姓名"},
                            {"按钮_上传", "上传"},
                            {"按钮_确定", "添加"},
                            {"按钮_取消", "取消"},
                        });
}

} // namespace
} // namespace lindquay

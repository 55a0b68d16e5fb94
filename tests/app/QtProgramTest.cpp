/*
 * Drives the Qt build of the program end to end from a temporary run folder. It covers the
 * start-up layout, reading the cache database into the list and selecting rows, building the
 * mirror tree on a worker, drawing the tree to a text file, the exit question, and ending when the
 * database cannot be opened. The ProgramTest fixture writes sample cache databases into the run
 * folder and records in endedWith each code passed to the program's end callback. Later tests
 * check how writes from worker threads reach controls, and how a handler that waits on a worker
 * keeps events running.
 */
#include "app/qt/QtProgram.h"

#include "LaidOutAsTheTable.h"
#include "ModalAnswerer.h"
#include "SampleCache.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "ui/ControlNames.h"
#include "ui/WindowTable.h"
#include "ui/qt/LayoutWindow.h"
#include "ui/qt/ReportList.h"
#include "ui/qt/StatusBar.h"
#include "ui/qt/TabControl.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

using test::ModalAnswerer;

class ProgramTest : public testing::Test {
protected:
    ProgramTest() { std::filesystem::current_path(runDirectory.path()); }
    ~ProgramTest() override { std::filesystem::current_path(startedIn); }

    LayoutWindow& window() {
        LayoutWindow* main = program.mainWindow();
        // ASSERT cannot be used in a function that returns a value, so a missing main window is
        // only reported here.
        EXPECT_NE(main, nullptr);
        return *main;
    }
    template <typename Widget> Widget* control(std::string_view name) {
        // Gives null when no descendant has that name or the control is not of the requested type.
        return window().findChild<Widget*>(test::fromTable(name));
    }
    void writeCache(const std::vector<sample::CacheEntry>& entries) {
        // The test requires writeCacheDatabase to return false; any other result stops the test
        // before the program reads anything.
        ASSERT_FALSE(
            sample::writeCacheDatabase(runDirectory.hostPath("BaiduYunCacheFileV0.db"), entries));
    }
    void writeSampleCache(int entries) {
        sample::TreeShape shape;
        shape.entries = entries;
        writeCache(sample::generateTree(shape));
    }
    // Starts the program and clicks 按钮4; the box that follows is answered with OK.
    void startAndRead(ModalAnswerer& boxes) {
        // The answer is queued before the click, because the click runs the read handler and does
        // not return until its modal box has been answered.
        program.start();
        boxes.then(ModalAnswerer::press(QMessageBox::Ok));
        control<QPushButton>("按钮4")->click();
    }

    std::filesystem::path startedIn = std::filesystem::current_path();
    test::TempFolder runDirectory;
    // Each code handed to the end callback, in order; it stays empty when the program ends through
    // its message loop instead.
    std::vector<int> endedWith;
    // The callback captures this, so it writes into the member above, which is constructed
    // earlier.
    QtProgram program{{runDirectory.programPath(), [this](int code) { endedWith.push_back(code); },
                       LINDQUAY_TREE_PROGRAM}};
};

TEST_F(ProgramTest, StartsWithTheMirrorRootAndTheWindowLaidOut) {
    program.start();
    // Start alone creates the mirror root folder, before any read.
    EXPECT_TRUE(std::filesystem::is_directory(runDirectory.path() / "网盘本地镜像"));

    const WindowLayout& layout = windowLayout(WindowId::Main);
    LayoutWindow& main = window();
    EXPECT_EQ(main.windowTitle(), test::fromTable(layout.caption));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(main.minimumSize(), main.maximumSize()) << "fixed size";
    EXPECT_FALSE(main.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(main.windowFlags() & Qt::WindowMinimizeButtonHint);
    // value(0) gives an empty QSize when the icon has no sizes, so a missing icon fails the
    // comparison instead of indexing past the end.
    EXPECT_EQ(main.windowIcon().availableSizes().value(0), QSize(128, 128));
    // true also compares each control's shown caption with the table's text.
    test::expectLaidOutAsTheTable(main, WindowId::Main, true);

    for (const ControlLayout& entry : layout.controls) {
        if (entry.kind == ControlKind::Button) {
            EXPECT_FALSE(control<QPushButton>(entry.name)->isDefault()) << entry.name;
        }
    }
    for (const Control hidden : {controls::kPlaceholderButton, controls::kPlaceholderProgress,
                                 controls::kPlaceholderProgressCaption}) {
        // The placeholder controls exist but sit at or below the window's height, outside the
        // visible client area.
        EXPECT_GE(control<QWidget>(hidden.name)->y(), main.height())
            << hidden.name << " lies below the client area";
    }
    EXPECT_EQ(main.tabControl()->count(), 1);

    ReportList* list = main.reportList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    // ASSERT here, because the loop below indexes listColumns by the model's column number.
    ASSERT_EQ(list->model()->columnCount(), static_cast<int>(layout.listColumns.size()));
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        const ColumnLayout& expected = layout.listColumns[static_cast<std::size_t>(column)];
        EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(),
                  test::fromTable(expected.title));
        EXPECT_EQ(list->horizontalHeader()->sectionSize(column), expected.width);
    }

    StatusBar* status = main.statusBar();
    ASSERT_NE(status, nullptr);
    // QRect::bottom() is top + height − 1, so a bar touching the bottom edge has bottom() equal to
    // height − 1.
    EXPECT_EQ(status->geometry().bottom(), main.height() - 1) << "on the bottom edge";
    // Running left edge: each part starts where the previous one ended.
    int partLeft = 0;
    for (int part = 0; part < static_cast<int>(layout.statusParts.size()); ++part) {
        SCOPED_TRACE(testing::Message() << "part " << part);
        const StatusPartLayout& expected = layout.statusParts[static_cast<std::size_t>(part)];
        EXPECT_EQ(status->text(part), test::fromTable(expected.initialText));
        // Each part is a QLabel named 状态条1_ followed by its index.
        auto* label = status->findChild<QLabel*>(QStringLiteral("状态条1_%1").arg(part));
        ASSERT_NE(label, nullptr);
        // A negative right edge means the part runs to the window's right edge. For example, with
        // right edges 200 and −1 in a 500-pixel window, part 0 spans 0–200 and part 1 spans
        // 200–500.
        const int partRight = expected.rightEdge < 0 ? main.width() : expected.rightEdge;
        // The label's origin is mapped into window coordinates and then made relative to the
        // status bar by subtracting the bar's position.
        EXPECT_EQ(QRect(label->mapTo(&main, QPoint(0, 0)) - status->pos(), label->size()),
                  QRect(partLeft, 0, partRight - partLeft, status->height()));
        partLeft = partRight;
    }
    // statusPartOf turns the failed-rows note's control name into its part index.
    EXPECT_EQ(status->text(statusPartOf(controls::kFailedRowsNote.name)), QString())
        << "no rows failed yet";

    auto* menuBar = control<QMenuBar>("菜单栏");
    ASSERT_NE(menuBar, nullptr);
    // Every top-level menu is hidden from the bar; its commands are still reached through
    // menuCommand.
    for (QAction* menu : menuBar->actions()) {
        EXPECT_FALSE(menu->isVisible()) << menu->text().toStdString();
    }
    for (const MenuLayout& menu : layout.menus) {
        for (const std::string_view command : menu.items) {
            // Empty entries in a menu's item list name no command and are skipped.
            if (!command.empty()) {
                EXPECT_NE(main.menuCommand(command), nullptr) << command;
            }
        }
    }
}

TEST_F(ProgramTest, ReadButtonLoadsTheListAndEnablesTheMirrorCommands) {
    writeSampleCache(120);
    ModalAnswerer boxes;
    startAndRead(boxes);

    // seen() lists the boxes shown so far, as title, text and button captions joined by bars; a
    // read of a good cache shows exactly one box.
    EXPECT_EQ(boxes.seen(), QStringList{"信息：|读取完毕可以其他操作！|确定"});
    auto* list = control<ReportList>("超级列表框_员工信息");
    EXPECT_EQ(list->model()->rowCount(), 120);
    // The first column numbers the rows from 1, so 120 entries end at 120.
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(list->model()->index(119, 0).data().toString(), QStringLiteral("120"));
    // Status part 1 shows the number of rows read.
    EXPECT_EQ(window().statusBar()->text(1), QStringLiteral("120"));
    EXPECT_TRUE(control<QPushButton>("按钮1")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("按钮3")->isEnabled());
    // After one read, the read button stays disabled and keeps its caption.
    EXPECT_FALSE(control<QPushButton>("按钮4")->isEnabled());
    EXPECT_EQ(control<QPushButton>("按钮4")->text(), QStringLiteral("读取百度云数据库"));
}

// The list's selection follows the keys and the mouse, one whole row at a time, and is what
// the handlers read as the selected row; the column header sorts nothing.
TEST_F(ProgramTest, TheListSelectsOneRowByKeyAndByClick) {
    writeSampleCache(120);
    ModalAnswerer boxes;
    startAndRead(boxes);
    auto* list = control<ReportList>("超级列表框_员工信息");
    list->setFocus();
    // Kept so that the later header click can be shown to have reordered nothing.
    const QString firstName = list->model()->index(0, 2).data().toString();

    // Each key is sent in turn from the previous state. The first Down from no selection selects
    // row 0, not row 1, and PageDown from Home lands two short of the visible row count.
    const struct {
        Qt::Key key;
        int selected;
    } keys[] = {{Qt::Key_Down, 0},  {Qt::Key_Down, 1},
                {Qt::Key_End, 119}, {Qt::Key_Up, 118},
                {Qt::Key_Home, 0},  {Qt::Key_PageDown, list->visibleRowCount() - 2}};
    for (const auto& step : keys) {
        QTest::keyClick(list, step.key);
        EXPECT_EQ(program.ui().selectedRow(), step.selected) << step.key;
        // Four selected indexes means the list's four columns, that is, the whole row.
        EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 4) << "the whole row";
    }
    QTest::keyClick(list, Qt::Key_End);
    // The last row's whole rectangle must lie inside the viewport, not just part of it.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(119, 1))))
        << "the last row is scrolled into view, whole";

    // Home scrolls back to the top, so row 2 is on screen before its centre is clicked.
    QTest::keyClick(list, Qt::Key_Home);
    const QRect third = list->visualRect(list->model()->index(2, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(program.ui().selectedRow(), 2);

    const QHeaderView* header = list->horizontalHeader();
    // Clicks 5 pixels into the third column's header section, at half the header's height.
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(list->model()->index(0, 2).data().toString(), firstName) << "nothing sorted";
}

TEST_F(ProgramTest, MirrorButtonBuildsTheMirrorOfTheLoadedListOnAWorker) {
    sample::TreeShape shape;
    shape.entries = 400;
    // The entries are kept so the expected mirror paths can be derived from them.
    const std::vector<sample::CacheEntry> entries = sample::generateTree(shape);
    writeCache(entries);
    ModalAnswerer boxes;
    startAndRead(boxes);

    auto* mirrorButton = control<QPushButton>("按钮1");
    mirrorButton->click();
    // The button is disabled while the worker runs, and its re-enabling marks the end of the work,
    // which the wait polls for.
    EXPECT_FALSE(mirrorButton->isEnabled());
    ASSERT_TRUE(test::waitUntil([&] { return mirrorButton->isEnabled(); }, 30000));
    // The progress label shows done/total.
    EXPECT_EQ(control<QLabel>("标签2")->text(), QStringLiteral("400/400"));

    std::set<std::string> expected;
    for (const sample::CacheEntry& entry : entries) {
        std::string path = entry.parentPath.substr(1) + entry.serverFilename;
        std::replace(path.begin(), path.end(), '\\', '/');
        // A trailing slash marks folders, so a folder and a file of the same name count as
        // different entries.
        expected.insert(path + (entry.isFolder ? "/" : ""));
    }
    const std::filesystem::path root = runDirectory.path() / "网盘本地镜像";
    std::set<std::string> made;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        made.insert(std::filesystem::relative(item.path(), root).string() +
                    (item.is_directory() ? "/" : ""));
        if (item.is_regular_file()) {
            // The mirror makes files with no content, whatever the cache records for them.
            EXPECT_EQ(item.file_size(), 0u);
        }
    }
    EXPECT_EQ(made, expected);
}

// Names as a drive holds them today, with emoji and characters code page 936 lacks: listed,
// mirrored into their folders and drawn, end to end.
TEST_F(ProgramTest, EveryNameIsListedMirroredAndDrawn) {
    // The names include emoji, Hangul, characters outside the Basic Multilingual Plane, accented
    // Latin letters and the euro sign.
    const std::vector<sample::CacheEntry> entries = {
        {"\\", "📁学习资料", 0, true},       {"\\📁学习资料\\", "笔记😀.txt", 12, false},
        {"\\", "한국어.txt", 3, false},     {"\\", "𠀀𠀁.txt", 4, false},
        {"\\", "naïve café.txt", 5, false}, {"\\", "€ 1.txt", 6, false},
    };
    writeCache(entries);
    ModalAnswerer boxes;
    startAndRead(boxes);

    auto* list = control<ReportList>("超级列表框_员工信息");
    ASSERT_EQ(list->model()->rowCount(), 6);
    for (int row = 0; row < 6; ++row) {
        const sample::CacheEntry& entry = entries[static_cast<std::size_t>(row)];
        // The list keeps the cache's order and shows each path and name exactly as stored.
        EXPECT_EQ(list->model()->index(row, 1).data().toString().toStdString(), entry.parentPath);
        EXPECT_EQ(list->model()->index(row, 2).data().toString().toStdString(),
                  entry.serverFilename);
    }

    auto* mirrorButton = control<QPushButton>("按钮1");
    mirrorButton->click();
    ASSERT_TRUE(test::waitUntil([&] { return mirrorButton->isEnabled(); }, 30000));
    EXPECT_EQ(control<QLabel>("标签2")->text(), QStringLiteral("6/6"));
    // Status part 2 is empty when no row failed to be made.
    EXPECT_EQ(window().statusBar()->text(2), QString()) << "every row was made";
    const std::filesystem::path root = runDirectory.path() / "网盘本地镜像";
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "📁学习资料" / "笔记😀.txt"));
    for (const char* name : {"한국어.txt", "𠀀𠀁.txt", "naïve café.txt", "€ 1.txt"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(root / name)) << name;
    }

    // Two OK answers are queued, for the two boxes the drawing command shows.
    boxes.then(ModalAnswerer::press(QMessageBox::Ok));
    boxes.then(ModalAnswerer::press(QMessageBox::Ok));
    control<QPushButton>("按钮3")->click();
    const std::filesystem::path drawing = runDirectory.path() / "目录树.txt";
    std::string drawn;
    // The drawing file appears asynchronously, so the whole file is re-read on each poll until the
    // 𠀀𠀁.txt line is in it.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            std::ifstream in(drawing);
            drawn.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return drawn.find("𠀀𠀁.txt") != std::string::npos;
        },
        10000))
        << drawn;
    // └─ is the branch glyph drawn before the last entry at a level.
    for (const char* line : {"└─📁学习资料", "笔记😀.txt", "한국어.txt", "naïve café.txt"}) {
        EXPECT_NE(drawn.find(line), std::string::npos) << line;
    }
}

TEST_F(ProgramTest, ExitQuestionKeepsTheWindowOnCancelAndEndsOnOk) {
    writeSampleCache(10);
    program.start();
    ModalAnswerer boxes;
    boxes.then(ModalAnswerer::press(QMessageBox::Ok)); // the load's report
    // Refreshing the records opens the database; the queued OK answers the load's report.
    window().menuCommand(menus::kRefreshRecords)->trigger();
    ASSERT_TRUE(program.state()->database.isOpen());

    // Cancel answers the exit question that Escape raises below.
    boxes.then(ModalAnswerer::press(QMessageBox::Cancel));
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // Escape on the active main window raises the exit question.
    QTest::keyClick(&window(), Qt::Key_Escape);
    ASSERT_NE(program.mainWindow(), nullptr);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(program.state()->database.isOpen());
    // Entry 0 is the load's report, so the exit question is entry 1.
    EXPECT_EQ(boxes.seen().value(1), QStringLiteral("提示|您确定退出程序吗?|确定 取消"));

    boxes.then(ModalAnswerer::press(QMessageBox::Ok));
    // With OK queued, closing the window ends it; mainWindow turns null once the window is gone,
    // and the database is closed.
    window().close();
    EXPECT_TRUE(test::waitUntil([&] { return program.mainWindow() == nullptr; }));
    EXPECT_FALSE(program.state()->database.isOpen());
    EXPECT_TRUE(endedWith.empty()) << "the message loop ends the program, not endProgram";
}

TEST_F(ProgramTest, MissingCacheDatabaseEndsTheProgramWithCodeZeroAndShutsDownOnce) {
    ModalAnswerer boxes;
    // No cache file was written, so the read cannot open the database.
    startAndRead(boxes);
    EXPECT_EQ(boxes.seen(), QStringList{"提示|数据库打开失败！|确定"});
    EXPECT_EQ(endedWith, std::vector<int>{0});
    // A null state shows that the shutdown routine ran.
    EXPECT_EQ(program.state(), nullptr) << "the shutdown routine ran";
    // The failed open leaves no database file behind.
    EXPECT_FALSE(std::filesystem::exists(runDirectory.path() / "BaiduYunCacheFileV0.db"));
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

// A program whose folder cannot be named as a program path has no run directory: it makes no
// mirror root wherever it was started, and a read ends it as a missing cache file would, even
// with a cache file in the folder it was started from.
TEST(ProgramWithoutRunDirectoryTest, MakesNothingAndEndsOnRead) {
    // A folder of its own stands in as the directory the program was started from.
    test::TempFolder startedIn;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(startedIn.path());
    sample::TreeShape shape;
    shape.entries = 10;
    // The cache is written where the program starts, to show it is still not read from there.
    ASSERT_FALSE(sample::writeCacheDatabase(startedIn.hostPath("BaiduYunCacheFileV0.db"),
                                            sample::generateTree(shape)));
    std::vector<int> endedWith;
    {
        // No program path, so the program has no run directory.
        QtProgram program{
            {std::nullopt, [&](int code) { endedWith.push_back(code); }, LINDQUAY_TREE_PROGRAM}};
        // The braces destroy the program before the working directory is restored.
        program.start();
        EXPECT_FALSE(std::filesystem::exists(startedIn.path() / "网盘本地镜像"));
        ModalAnswerer boxes;
        boxes.then(ModalAnswerer::press(QMessageBox::Ok));
        program.mainWindow()->findChild<QPushButton*>(QStringLiteral("按钮4"))->click();
        EXPECT_EQ(boxes.seen(), QStringList{"提示|数据库打开失败！|确定"});
        EXPECT_EQ(endedWith, std::vector<int>{0});
        EXPECT_EQ(program.ui().rowCount(), 0);
    }
    std::filesystem::current_path(before);
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

// A worker's write waits for the next frame; a write that the main thread makes meanwhile to
// the same control is newer and must not be overwritten when the worker's lands.
TEST_F(ProgramTest, AMainThreadWriteWinsOverAnOlderPendingWorkerWrite) {
    program.start();
    QtUi& ui = program.ui();
    // The worker's writes are queued, and joining only waits for them to be queued, not applied.
    std::thread([&] {
        ui.setEnabled(controls::kMirrorButton, true);
        ui.setCaption(controls::kMirrorProgress, "5/5");
    }).join();
    // These main-thread writes come after the queued ones, and must survive when those are
    // applied.
    ui.setEnabled(controls::kMirrorButton, false);
    ui.setCaption(controls::kMirrorProgress, "1/9");
    // Waiting processes events, giving the queued worker writes their frames to land.
    QTest::qWait(100); // several frames
    EXPECT_FALSE(control<QPushButton>("按钮1")->isEnabled());
    EXPECT_EQ(control<QLabel>("标签2")->text(), QStringLiteral("1/9"));

    // A worker's write that comes after the main thread's still lands.
    std::thread([&] { ui.setCaption(controls::kMirrorProgress, "2/9"); }).join();
    // A worker write made after the main thread's write is newer, so it appears once its frame
    // passes.
    EXPECT_TRUE(test::waitUntil([&] { return control<QLabel>("标签2")->text() == "2/9"; }));
}

// A handler that waits for a worker (the list's load) goes on answering events meanwhile, and
// the rows the worker appends reach the view once a frame, not once a batch; when the wait
// ends, the view has every row.
TEST_F(ProgramTest, AWaitedWorkersRowsReachTheViewOnceAFrameWhileEventsGoOn) {
    program.start();
    QtUi& ui = program.ui();
    auto* list = control<ReportList>("超级列表框_员工信息");
    // Counts rowsInserted signals, that is, how many times the view was told about new rows.
    QSignalSpy told(list->model(), &QAbstractItemModel::rowsInserted);
    constexpr int kBatches = 100;
    bool shownWhileLoading = false;
    bool anEventRan = false;
    QTimer sampler;
    // Every 2 ms, notes whether the view showed some rows but not all of them while loading.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const int shown = list->model()->rowCount();
        shownWhileLoading = shownWhileLoading || (shown > 0 && shown < kBatches);
    });
    sampler.start(2);
    // Fires only if events are processed during the wait.
    QTimer::singleShot(20, [&] { anEventRan = true; });
    // Runs the lambda on a worker and returns only once it ends, processing events meanwhile.
    ui.waitForWorker([&] {
        for (int batch = 0; batch < kBatches; ++batch) {
            ui.appendRows(std::vector<ListRow>{{std::to_string(batch + 1), "\\", "f", "1"}});
            // 2 ms per batch makes 100 batches take at least 200 ms, spanning several frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    sampler.stop();

    EXPECT_TRUE(anEventRan);
    EXPECT_TRUE(shownWhileLoading) << "rows appear while they load";
    EXPECT_EQ(list->model()->rowCount(), kBatches);
    // At least 2 and at most 25 signals: rows arrived in several steps, yet far fewer than one per
    // batch.
    EXPECT_GE(told.count(), 2);
    EXPECT_LE(told.count(), kBatches / 4) << "told once a frame, not once a batch";
}

} // namespace
} // namespace lindquay

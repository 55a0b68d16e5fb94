#include "db/FileList.h"

#include "ScriptedUi.h"
#include "SqlFile.h"
#include "TempFolder.h"
#include "db/CacheRules.h"
#include "db/SqliteDB.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <atomic>
#include <span>
#include <thread>

namespace lindquay {
namespace {

using Log = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

constexpr std::size_t kSizeCell = 3;

class FileListTest : public testing::Test {
protected:
    void makeCache(const std::string& rowsSql) {
        test::runSql(databaseFile, "create table cache_file (ID integer primary key, "
                                   "parent_path, server_filename, file_size, md5);" +
                                       rowsSql);
    }

    test::TempFolder runDirectory;
    std::string databaseFile = runDirectory.hostPath("BaiduYunCacheFileV0.db");
    test::ScriptedUi ui;
    SqliteDB db;
    std::vector<int> endedWith;
    FileList list{ui, db, cacheDatabasePath(runDirectory.programPath()),
                  [this](int code) { endedWith.push_back(code); }};
};

TEST_F(FileListTest, ReadButtonListsEveryEntryInIdOrderAndReports) {
    makeCache("insert into cache_file values (7, '\\docs\\', 'b.txt', 1024, 'x'),"
              "(3, '\\', 'docs', 0, null), (9, '\\docs\\', '报告.pdf', 5, null)");
    list.onReadButtonClicked();

    EXPECT_EQ(ui.log(),
              (Log{"caption 按钮4: 读取中...", "disable 按钮4", "clear rows", "status 1: 3",
                   "caption 按钮4: 读取百度云数据库", "box 信息： 0: 读取完毕可以其他操作！",
                   "enable 按钮3", "enable 按钮1"}));
    EXPECT_EQ(ui.rows(), (Rows{{"1", "\\", "docs", "0"},
                               {"2", "\\docs\\", "b.txt", "1024"},
                               {"3", "\\docs\\", "报告.pdf", "5"}}));
    EXPECT_TRUE(db.isOpen());
    EXPECT_FALSE(ui.isEnabled(controls::kReadButton)) << "stays disabled after a load";
}

TEST_F(FileListTest, RefreshOpensWhenNeededAndRebuildsFromOne) {
    makeCache("insert into cache_file values (1, '\\', 'a', 1, null), (2, '\\', 'b', 2, null)");
    list.onRefreshCommand();
    ASSERT_EQ(ui.rows().size(), 2u);
    ui.clearLog();

    list.onRefreshCommand();
    EXPECT_EQ(ui.log(),
              (Log{"disable 按钮4", "clear rows", "status 1: 2", "caption 按钮4: 读取百度云数据库",
                   "box 信息： 0: 读取完毕可以其他操作！", "enable 按钮3", "enable 按钮1"}));
    EXPECT_EQ(ui.rows().front().front(), "1");
}

TEST_F(FileListTest, MissingDatabaseEndsTheProgramAfterItsMessage) {
    list.onReadButtonClicked();
    EXPECT_EQ(ui.log(), (Log{"caption 按钮4: 读取中...", "disable 按钮4", "enable 按钮4",
                             "box 提示 16: 数据库打开失败！"}));
    EXPECT_EQ(endedWith, (std::vector<int>{0}));
    EXPECT_FALSE(std::filesystem::exists(databaseFile)) << "never created";
}

TEST_F(FileListTest, UnreadableContentReportsThatTheRecordsDidNotOpen) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"no database", [](const std::string& f) { test::writeFile(f, std::string(2048, 'z')); }},
        {"no table cache_file",
         [](const std::string& f) { test::runSql(f, "create table other(x)"); }},
        {"zero-length file", [](const std::string& f) { test::writeFile(f, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedUi caseUi;
        SqliteDB caseDb;
        std::filesystem::remove(databaseFile);
        c.make(databaseFile);
        FileList caseList(caseUi, caseDb, cacheDatabasePath(runDirectory.programPath()),
                          [](int) {});
        caseList.onReadButtonClicked();
        EXPECT_EQ(caseUi.log(), (Log{"caption 按钮4: 读取中...", "disable 按钮4", "clear rows",
                                     "box 提示 16: 记录集没打开！"}));
        EXPECT_TRUE(caseDb.isOpen());
        EXPECT_EQ(caseUi.caption(controls::kReadButton), "读取中...");
        EXPECT_TRUE(caseUi.rows().empty());
    }
}

TEST_F(FileListTest, AnEmptyTableStillCompletesTheLoad) {
    makeCache("");
    list.onReadButtonClicked();
    EXPECT_EQ(ui.status(1), "0");
    EXPECT_EQ(ui.caption(controls::kReadButton), "读取百度云数据库");
    EXPECT_TRUE(ui.isEnabled(controls::kMirrorButton));
    EXPECT_TRUE(ui.isEnabled(controls::kTreeButton));
}

// A malformed text is shown with U+FFFD where its bytes failed: told from an empty one.
TEST_F(FileListTest, NullsAndOtherTypesGiveTheirTextAndMalformedTextsShowWhereTheyBroke) {
    makeCache("insert into cache_file values (1, null, 'a\xF0\x9F\x98\x80', null, null),"
              "(2, x'5C5C', 'r', 2.0, null), (3, '\\', '\xE0\xB8\x81', 0, null),"
              "(4, '\\', cast(x'61F09F98' as text), 0, null)"); // cut short
    list.onReadButtonClicked();
    EXPECT_EQ(ui.rows(), (Rows{{"1", "", "a😀", ""},
                               {"2", "\\\\", "r", "2.0"},
                               {"3", "\\", "ก", "0"},
                               {"4", "\\", "a\xEF\xBF\xBD", "0"}}));
}

// A row's isdir reaches the list's hidden cell, and tells a folder from a file by the one rule:
// where it reads 1 or 0 it decides, whatever the size; anywhere else a size of "0" is a folder.
TEST_F(FileListTest, TheIsdirCellTellsAFolderFromAnEmptyFile) {
    struct Case {
        const char* what;
        const char* isdir; // SQL
        const char* size;  // SQL
        const char* cell;
        bool folder;
    };
    const Case cases[] = {
        {"an empty file", "0", "0", "0", false},
        {"a file", "0", "12", "0", false},
        {"a folder with a size", "1", "4096", "1", true},
        {"a folder", "1", "0", "1", true},
        {"isdir as text", "'1'", "5", "1", true},
        {"NULL, size 0", "null", "0", "", true},
        {"NULL, a size", "null", "7", "", false},
        {"another number, size 0", "2", "0", "", true},
        {"another number, a size", "2", "5", "", false},
        {"a real", "1.0", "5", "", false},
        {"a word", "'yes'", "0", "", true},
        {"a text that could not be read", "cast(x'31FF' as text)", "0", "", true},
        {"NULL, size 0 as text", "null", "'0'", "", true},
    };
    std::string rows;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        rows += std::string(i > 0 ? ", " : "") + "(" + std::to_string(i + 1) + ", '\\', 'e" +
                std::to_string(i) + "', " + cases[i].size + ", " + cases[i].isdir + ")";
    }
    test::runSql(databaseFile, "create table cache_file (ID integer primary key, parent_path, "
                               "server_filename, file_size, isdir);"
                               "insert into cache_file values " +
                                   rows);
    list.onReadButtonClicked();

    ASSERT_EQ(ui.rowCount(), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const ListRow row = ui.rowCells(static_cast<int>(i));
        EXPECT_EQ(row[kIsDirCell], cases[i].cell);
        EXPECT_EQ(isFolderEntry(row[kIsDirCell], row[kSizeCell]), cases[i].folder);
    }
}

// A cache without isdir gives every row an empty hidden cell: the size alone tells a folder, as
// it always did.
TEST_F(FileListTest, WithoutAnIsdirColumnTheSizeTellsAFolder) {
    makeCache("insert into cache_file values (1, '\\', 'docs', 0, null), (2, '\\', 'a', 5, null)");
    list.onReadButtonClicked();
    ASSERT_EQ(ui.rowCount(), 2);
    for (const auto& [row, folder] : {std::pair{0, true}, std::pair{1, false}}) {
        const ListRow cells = ui.rowCells(row);
        EXPECT_EQ(cells[kIsDirCell], "") << row;
        EXPECT_EQ(isFolderEntry(cells[kIsDirCell], cells[kSizeCell]), folder) << row;
    }
}

TEST_F(FileListTest, AFailedStepEndsTheLoadWithTheRowsReadSoFarAndSaysSo) {
    test::runSql(databaseFile, "create table t (ID integer primary key, p, n, s);"
                               "insert into t values (1, '\\', 'a', 1), (2, '\\', 'b', 2),"
                               "(3, '\\', 'c', -9223372036854775808), (4, '\\', 'd', 4);"
                               "create view cache_file as select ID, p as parent_path, "
                               "n as server_filename, abs(s) as file_size from t");
    list.onReadButtonClicked();
    EXPECT_EQ(ui.rows(), (Rows{{"1", "\\", "a", "1"}, {"2", "\\", "b", "2"}}));
    const Log log = ui.log();
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "box 提示 16: 读取中断！错误内容提示integer overflow"),
        1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "box 信息： 0: 读取完毕可以其他操作！"), 0);
    EXPECT_EQ(ui.status(1), "2");
}

// SQL function secondCallFails(): its first call answers 1, every later one fails. Registered
// on each new connection, the program's own included, for as long as the guard lives.
class SecondCallFails {
public:
    SecondCallFails() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registerOn)); }
    ~SecondCallFails() { sqlite3_reset_auto_extension(); }

private:
    static int registerOn(sqlite3* db, char**, const sqlite3_api_routines*) {
        static int calls = 0;
        calls = 0;
        return sqlite3_create_function(
            db, "secondCallFails", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context* context, int, sqlite3_value**) {
                if (++calls == 1) {
                    sqlite3_result_int(context, 1);
                } else {
                    sqlite3_result_error(context, "database is locked", -1);
                }
            },
            nullptr, nullptr);
    }
};

TEST_F(FileListTest, AFailedFirstStepEndsTheLoadWithNoRowsAndSaysSo) {
    // The cursor's open test runs the first step once; the walk's own first step then fails,
    // as when another process locks the file between the two.
    test::runSql(databaseFile, "create table t (ID integer primary key, p, n);"
                               "insert into t values (1, '\\', 'a'), (2, '\\', 'b');");
    SecondCallFails failing;
    test::runSql(databaseFile, "create view cache_file as select ID, p as parent_path, "
                               "n as server_filename, secondCallFails() as file_size from t");
    list.onReadButtonClicked();
    EXPECT_EQ(ui.rows(), Rows{});
    const Log log = ui.log();
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "box 提示 16: 读取中断！错误内容提示database is locked"),
        1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "box 信息： 0: 读取完毕可以其他操作！"), 0);
    EXPECT_EQ(ui.status(1), "0");
}

// SQL function aLittleLater(x): answers x after a fifth of a millisecond, so that a load of a
// few thousand rows lasts long enough for events to come in the middle of it, and counts its
// calls (the rows read so far). Registered on each new connection for as long as the guard
// lives.
class SlowRows {
public:
    SlowRows() {
        s_calls = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registerOn));
    }
    ~SlowRows() { sqlite3_reset_auto_extension(); }
    int rowsRead() const { return s_calls.load(); }

private:
    static int registerOn(sqlite3* db, char**, const sqlite3_api_routines*) {
        return sqlite3_create_function(
            db, "aLittleLater", 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context* context, int, sqlite3_value** values) {
                // Spun, not slept: a sleep this short is no sleep at all on some hosts.
                const auto until =
                    std::chrono::steady_clock::now() + std::chrono::microseconds(200);
                while (std::chrono::steady_clock::now() < until) {
                }
                ++s_calls;
                sqlite3_result_value(context, values[0]);
            },
            nullptr, nullptr);
    }
    static inline std::atomic<int> s_calls{0};
};

// A load started from an event that an earlier load's wait passed on fills the list alone and
// reports; the earlier one then appends what it had left, numbered on, and reports in its turn.
TEST_F(FileListTest, ALoadStartedDuringAnotherFillsTheListThenTheOtherGoesOnNumberedOn) {
    constexpr int kRows = 1000;
    std::string rows;
    for (int i = 1; i <= kRows; ++i) {
        rows += (i > 1 ? "," : "") + std::string("(") + std::to_string(i) + ", '\\', 'f" +
                std::to_string(i) + "', 1)";
    }
    test::runSql(databaseFile, "create table t (ID integer primary key, p, n, s);"
                               "insert into t values " +
                                   rows + ";");
    SlowRows slow;
    test::runSql(databaseFile, "create view cache_file as select ID, p as parent_path, "
                               "n as server_filename, aLittleLater(s) as file_size from t");
    FileList batched(
        ui, db, cacheDatabasePath(runDirectory.programPath()), [](int) {}, 16);
    bool nestedStarted = false;
    ui.onProcessEvents = [&] {
        if (!nestedStarted && ui.rowCount() > 0) {
            nestedStarted = true;
            batched.loadFileList(); // runs to its end inside the first load's wait
        }
    };
    batched.onRefreshCommand();

    const Rows all = ui.rows();
    ASSERT_TRUE(nestedStarted);
    ASSERT_GT(all.size(), static_cast<std::size_t>(kRows)) << "the first load had rows left";
    ASSERT_LT(all.size(), 2u * kRows) << "the first load had shown rows before";
    const std::size_t shownBefore = 2u * kRows - all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i][0], std::to_string(i + 1));
        const std::size_t entry = i < kRows ? i + 1 : i - kRows + shownBefore + 1;
        ASSERT_EQ(all[i][2], "f" + std::to_string(entry)) << "row " << i + 1;
    }
    EXPECT_EQ(ui.log(),
              (Log{"disable 按钮4", "clear rows", "clear rows", "status 1: 1000",
                   "caption 按钮4: 读取百度云数据库", "box 信息： 0: 读取完毕可以其他操作！",
                   "enable 按钮3", "enable 按钮1", "status 1: " + std::to_string(all.size()),
                   "caption 按钮4: 读取百度云数据库", "box 信息： 0: 读取完毕可以其他操作！",
                   "enable 按钮3", "enable 按钮1"}))
        << "each load reports in its turn, the later one first";
}

// While the rows are read on workers, the main thread goes on using the same connection: a
// record saved from a window, and the connection closed by the exit question. The save is let
// in at the reader's next row, not once its batch of 2,048 has ended; the load still lists
// every row (the closed connection goes with its last cursor).
TEST_F(FileListTest, TheMainThreadUsesAndClosesTheConnectionWhileTheLoadReadsIt) {
    std::string rows;
    for (int i = 1; i <= 3000; ++i) {
        rows += (i > 1 ? "," : "") + std::string("(") + std::to_string(i) + ", '\\', 'f" +
                std::to_string(i) + "', 1)";
    }
    test::runSql(databaseFile, "create table t (ID integer primary key, p, n, s);"
                               "create table 员工 (name);"
                               "insert into t values " +
                                   rows + ";");
    SlowRows slow;
    test::runSql(databaseFile, "create view cache_file as select ID, p as parent_path, "
                               "n as server_filename, aLittleLater(s) as file_size from t");
    int step = 0;
    bool saved = false;
    int rowsReadWhenSaved = -1;
    ui.onProcessEvents = [&] {
        if (step == 0 && ui.rowCount() > 0) { // the reader is on into its second batch
            step = 1;
            saved = db.execute(gb18030("insert into 员工 values ('张三')"));
            rowsReadWhenSaved = slow.rowsRead();
        } else if (step == 1) {
            step = 2;
            db.close();
        }
    };
    list.onRefreshCommand();

    EXPECT_TRUE(saved);
    EXPECT_LT(rowsReadWhenSaved, 3000) << "the save came in before the reader's batch ended";
    EXPECT_EQ(step, 2) << "both came while the load ran";
    EXPECT_EQ(ui.rows().size(), 3000u);
    EXPECT_EQ(ui.status(1), "3000");
    const Log log = ui.log();
    EXPECT_EQ(log.at(log.size() - 3), "box 信息： 0: 读取完毕可以其他操作！");
    EXPECT_EQ(test::firstValue(databaseFile, "select count(*) from 员工"), "1");
}

// A list cleared by another command (the password commands clear it themselves) just before
// the load's third batch reaches it.
class ListClearedBeforeThirdAppend : public test::ScriptedUi {
public:
    int appendRows(std::span<const ListRow> rows) override {
        if (++m_appends == 3) {
            clearRows();
        }
        return test::ScriptedUi::appendRows(rows);
    }

private:
    std::atomic<int> m_appends{0};
};

TEST_F(FileListTest, RowsAfterAClearThatIsNoLoadAreNumberedByTheirPlace) {
    std::string rows;
    for (int i = 1; i <= 1000; ++i) {
        rows += (i > 1 ? "," : "") + std::string("(") + std::to_string(i) + ", '\\', 'f" +
                std::to_string(i) + "', 1, null)";
    }
    makeCache("insert into cache_file values " + rows);
    ListClearedBeforeThirdAppend clearingUi;
    SqliteDB caseDb;
    FileList batched(
        clearingUi, caseDb, cacheDatabasePath(runDirectory.programPath()), [](int) {}, 64);
    batched.onRefreshCommand();

    const Rows all = clearingUi.rows();
    ASSERT_EQ(all.size(), 1000u - 128u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i][0], std::to_string(i + 1));
        ASSERT_EQ(all[i][2], "f" + std::to_string(i + 129));
    }
    EXPECT_EQ(clearingUi.status(1), "872");
}

// A list that holds at most `room` rows and takes what fits of each batch, as the real list does
// when its texts reach their limit. Counts the batches it was given.
class ListWithRoomFor : public test::ScriptedUi {
public:
    explicit ListWithRoomFor(int room) : m_room(room) {}

    int appendRows(std::span<const ListRow> rows) override {
        ++batches;
        const auto fits = static_cast<std::size_t>(std::max(0, m_room - rowCount()));
        return test::ScriptedUi::appendRows(rows.first(std::min(rows.size(), fits)));
    }

    int batches = 0;

private:
    int m_room = 0;
};

TEST_F(FileListTest, AFullListEndsTheLoadAtTheFirstBatchNotTakenWholeAndSaysSo) {
    makeCache("insert into cache_file values (1, '\\', 'a', 1, null), (2, '\\', 'b', 2, null),"
              "(3, '\\', 'c', 3, null), (4, '\\', 'd', 4, null), (5, '\\', 'e', 5, null)");
    struct Case {
        const char* what;
        std::size_t rowsPerBatch;
        int batches;
    };
    const Case cases[] = {
        {"a batch per row", 1, 3},
        {"one batch", 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListWithRoomFor smallUi(2);
        SqliteDB caseDb;
        FileList caseList(
            smallUi, caseDb, cacheDatabasePath(runDirectory.programPath()), [](int) {},
            c.rowsPerBatch);
        caseList.onReadButtonClicked();
        EXPECT_EQ(smallUi.rows(), (Rows{{"1", "\\", "a", "1"}, {"2", "\\", "b", "2"}}));
        EXPECT_EQ(smallUi.batches, c.batches) << "no batch after the first not taken whole";
        const Log log = smallUi.log();
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             "box 提示 16: 读取中断！错误内容提示列表已满，其余记录未能列出"),
                  1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "box 信息： 0: 读取完毕可以其他操作！"), 0);
        EXPECT_EQ(smallUi.status(1), "2");
        EXPECT_EQ(smallUi.caption(controls::kReadButton), "读取百度云数据库");
        EXPECT_TRUE(smallUi.isEnabled(controls::kMirrorButton));
        EXPECT_TRUE(smallUi.isEnabled(controls::kTreeButton));
    }
}

} // namespace
} // namespace lindquay

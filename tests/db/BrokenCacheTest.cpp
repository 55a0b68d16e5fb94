// Cache databases that are damaged, locked, crafted or read-only: each gives the message or
// the empty cells it should, the program goes on, and the file is never changed by a load.
#include "db/FileList.h"

#include "admin/ManagementPassword.h"
#include "ReadOnlyFolder.h"
#include "SampleCache.h"
#include "ScriptedUi.h"
#include "SqlFile.h"
#include "TempFolder.h"
#include "db/SqliteDB.h"
#include "text/Encoding.h"

#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

// Log lines are matched whole, so the program's message must equal this string exactly. The cases
// use it when the records cannot be opened at all.
const std::string kNotOpen = "box 提示 16: 记录集没打开！";
// The message logged when a walk reaches the end of the table. A walk that stops early must not
// log it, as the damaged-page case checks.
const std::string kDone = "box 信息： 0: 读取完毕可以其他操作！";

// What one load leaves behind: the UI's log, how many rows reached the list, and whether the end
// callback ran.
struct LoadResult {
    Log log;
    std::size_t rows = 0;
    bool ended = false;
};

// Each call gets a fresh UI and a fresh connection, so nothing carries over from one case to the
// next. The folder path is converted with utf8ToGb18030, and its value() is taken as it stands.
LoadResult load(const fs::path& runDirectory) {
    test::ScriptedUi ui;
    SqliteDB db;
    bool ended = false;
    FileList list(ui, db, cacheDatabasePath(utf8ToGb18030(runDirectory.string()).value()),
                  [&](int) { ended = true; });
    // The read button alone starts the whole load. The end callback only records that it was
    // called.
    list.onReadButtonClicked();
    return {ui.log(), ui.rows().size(), ended};
}

// The match is on whole lines only: a line with more text after the message does not count.
bool says(const Log& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

class BrokenCacheTest : public testing::Test {
protected:
    // ASSERT_FALSE expects writeCacheDatabase to give false on success. An ASSERT here only leaves
    // this helper, so the test body still runs after a failed write.
    void writeSample(int entries) {
        sample::TreeShape shape;
        shape.entries = entries;
        ASSERT_FALSE(sample::writeCacheDatabase(file.string(), sample::generateTree(shape)));
    }

    test::TempFolder runDirectory;
    // The file sits in a new temporary folder for each test, under the name the program opens.
    fs::path file = runDirectory.path() / "BaiduYunCacheFileV0.db";
};

TEST_F(BrokenCacheTest, DamagedFilesAreReportedAndLeftAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void(const LoadResult&)> expect;
    };
    // The expected result for each case whose damage is met before any row: the not-open message
    // and an empty list.
    const auto notOpen = [](const LoadResult& r) {
        EXPECT_TRUE(says(r.log, kNotOpen));
        EXPECT_EQ(r.rows, 0u);
    };
    const Case cases[] = {
        {"zero-length file", [&] { test::writeFile(file, ""); }, notOpen},
        {"random bytes",
         [&] {
             // A fixed seed of 5 writes the same 64 KiB on every run.
             std::mt19937 random(5);
             std::string bytes(64 * 1024, '\0');
             for (char& b : bytes) {
                 b = static_cast<char>(random());
             }
             test::writeFile(file, bytes);
         },
         notOpen},
        {"a database header and nothing else",
         [&] {
             writeSample(10);
             // A database header is the first 100 bytes, so the file keeps no page at all.
             fs::resize_file(file, 100);
         },
         notOpen},
        {"truncated in the middle of the table",
         [&] {
             // 20000 entries make the table span many pages, so half the file drops a large share
             // of them.
             writeSample(20000);
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         notOpen}, // the first step already meets the missing pages
        {"one page in the middle overwritten with garbage",
         [&] {
             writeSample(20000);
             std::string bytes = test::readFile(file);
             // Rounds the midpoint down to a 4096-byte boundary. For example, 1,000,000 / 4096 =
             // 244, then / 2 = 122, then × 4096 = 499,712.
             const std::size_t page = bytes.size() / 4096 / 2 * 4096;
             // Exactly 4096 bytes are overwritten, so the pages before the damage still read.
             bytes.replace(page, 4096, std::string(4096, '\xA5'));
             test::writeFile(file, bytes);
         },
         [](const LoadResult& r) {
             // The rows before the damage are listed, and the walk stops there and says so.
             EXPECT_TRUE(says(
                 r.log, "box 提示 16: 读取中断！错误内容提示database disk image is malformed"));
             // Some rows came before the bad page, and the walk never reached the end.
             EXPECT_GT(r.rows, 0u);
             EXPECT_LT(r.rows, 20000u);
             EXPECT_FALSE(says(r.log, kDone));
         }},
        {"no table cache_file", [&] { test::runSql(file.string(), "create table other(x)"); },
         notOpen},
    };
    // Each case removes the last case's file first, so make() always starts with no file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        c.make();
        // The bytes before the load, compared after it to show the load wrote nothing.
        const std::string before = test::readFile(file);
        const LoadResult result = load(runDirectory.path());
        c.expect(result);
        EXPECT_FALSE(result.ended) << "the program goes on";
        EXPECT_EQ(test::readFile(file), before) << "a load changes nothing";
        // The only entry left in the folder is the cache itself: no journal or other side file
        // remains.
        EXPECT_EQ(
            std::distance(fs::directory_iterator(runDirectory.path()), fs::directory_iterator()), 1)
            << "no journal or other file left behind";
    }
}

// Columns declared without a type keep each value's own storage class. So blobs, integers, reals,
// nulls and texts holding bad UTF-8 all reach the list as they were stored.
TEST_F(BrokenCacheTest, OtherColumnTypesAndForeignTextsGiveTextAndMalformedOnesShowWhereTheyBroke) {
    test::runSql(
        file.string(),
        "create table cache_file (ID integer primary key, parent_path, server_filename, file_size);"
        "insert into cache_file values"
        "(1, x'5C64BC5C', x'410042', 2.5)," // invalid UTF-8 path; a zero byte in a name
        "(2, 5, 'Ω≈한글', -0.0),"           // a number as path; Hangul takes four bytes
        "(3, '\\', 'a\xF0\x9F\x98\x80', 1e20),"
        "(4, null, null, null),"
        "(5, cast(x'5CC0AF' as text), cast(x'61EDA0BD' as text), '0')"); // overlong; a surrogate
                                                                         // half
    test::ScriptedUi ui;
    SqliteDB db;
    FileList list(ui, db, cacheDatabasePath(runDirectory.programPath()), [](int) {});
    list.onReadButtonClicked();
    // Bad bytes become U+FFFD in place, and a null becomes an empty cell. Reals print as 2.5, -0.0
    // prints as 0.0 and 1e20 prints as 1.0e+20. The text '0' stays "0".
    EXPECT_EQ(ui.rows(),
              (std::vector<std::vector<std::string>>{{"1", "\\d\uFFFD\\", "A\uFFFDB", "2.5"},
                                                     {"2", "5", "Ω≈한글", "0.0"},
                                                     {"3", "\\", "a😀", "1.0e+20"},
                                                     {"4", "", "", ""},
                                                     {"5", "\\\uFFFD", "a\uFFFD", "0"}}));
}

TEST_F(BrokenCacheTest, AFileLockedByAnotherProcessIsReportedAndReadLater) {
    writeSample(50);
    int ready[2];
    int release[2];
    // The ready pipe carries the child's lock result to the parent. The release pipe holds the
    // child inside its transaction until the parent writes.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    // The child takes an exclusive transaction, reports 1 or 0, and waits for release before
    // rolling back. _exit skips the test framework's cleanup in the child.
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const bool locked =
            sqlite3_exec(db, "begin exclusive", nullptr, nullptr, nullptr) == SQLITE_OK;
        char byte = locked ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        (void)!read(release[0], &byte, 1);
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    char locked = 0;
    ASSERT_EQ(read(ready[0], &locked, 1), 1);
    // Without a lock actually held, the checks below would prove nothing.
    ASSERT_EQ(locked, 1);

    test::ScriptedUi ui;
    SqliteDB db;
    FileList list(ui, db, cacheDatabasePath(runDirectory.programPath()), [](int) {});
    list.onReadButtonClicked();
    EXPECT_TRUE(says(ui.log(), kNotOpen)) << "nothing waits for the lock";
    EXPECT_EQ(ui.rows().size(), 0u);

    const char go = 1;
    ASSERT_EQ(write(release[1], &go, 1), 1);
    // Waiting on the child makes sure its rollback and close are done before the refresh.
    waitpid(holder, nullptr, 0);
    ui.clearLog();
    // The same FileList reads again, now that the file is unlocked.
    list.onRefreshCommand();
    EXPECT_TRUE(says(ui.log(), kDone));
    EXPECT_EQ(ui.rows().size(), 50u);
}

TEST_F(BrokenCacheTest, AReadOnlyRunDirectoryStillListsAndRefusesWritesWithSqlitesMessage) {
    const test::ReadOnlyFolder readOnly(runDirectory.path() / "ro", [](const fs::path& folder) {
        sample::TreeShape shape;
        shape.entries = 30;
        sample::writeCacheDatabase((folder / "BaiduYunCacheFileV0.db").string(),
                                   sample::generateTree(shape));
    });
    // When usable() reports no read-only folder, the test is skipped rather than failed.
    if (!readOnly.usable()) {
        GTEST_SKIP() << "no read-only folder can be made here";
    }
    const std::string before = test::readFile(readOnly.path() / "BaiduYunCacheFileV0.db");
    test::ScriptedUi ui;
    SqliteDB db;
    FileList list(ui, db, cacheDatabasePath(utf8ToGb18030(readOnly.path().string()).value()),
                  [](int) {});
    list.onReadButtonClicked();
    EXPECT_TRUE(says(ui.log(), kDone));
    EXPECT_EQ(ui.rows().size(), 30u);

    ManagementPassword password(ui, db, list);
    // The answers the scripted UI gives to the password change's prompts.
    ui.inputAnswers = {"123456", "new"};
    password.onChangePassword();
    // The write fails, and SQLite's own error text is appended to the program's message.
    EXPECT_EQ(ui.log().back(),
              "box 提示 16: 操作失败！错误内容提示attempt to write a readonly database");
    // The failed write also left the file's bytes as they were.
    EXPECT_EQ(test::readFile(readOnly.path() / "BaiduYunCacheFileV0.db"), before);
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

// Only a regular file, or a link to one, is the cache: a FIFO of that name is a missing cache,
// reported at once, never opened so as to wait for a writer.
TEST_F(BrokenCacheTest, AFifoNamedAsTheCacheIsAMissingCache) {
    ASSERT_EQ(mkfifo(file.c_str(), 0666), 0);
    std::future<LoadResult> loading =
        std::async(std::launch::async, [&] { return load(runDirectory.path()); });
    // Ten seconds bound the wait. Without a bound, an open blocked on the FIFO would hang the
    // whole test.
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A writer lets the blocked open go on, so that the test can end.
        close(open(file.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "the read waited on the FIFO";
    }
    // get() waits for the load even after a timeout, which is why a writer is opened first.
    const LoadResult result = loading.get();
    EXPECT_TRUE(says(result.log, "box 提示 16: 数据库打开失败！"));
    // Unlike a damaged file, a missing cache ends the program.
    EXPECT_TRUE(result.ended);

    // A link to the client's own cache file counts as the cache.
    fs::remove(file);
    test::TempFolder client;
    sample::TreeShape shape;
    shape.entries = 20;
    ASSERT_FALSE(sample::writeCacheDatabase((client.path() / "cache.db").string(),
                                            sample::generateTree(shape)));
    // The link takes the FIFO's place under the cache's name and points into another temporary
    // folder.
    fs::create_symlink(client.path() / "cache.db", file);
    // Loading through the link runs to the end, as a regular file would.
    EXPECT_TRUE(says(load(runDirectory.path()).log, kDone));
}

} // namespace
} // namespace lindquay

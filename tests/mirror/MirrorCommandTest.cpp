// lindquay-mirror against real caches and real mirrors: it makes what the window makes, and
// --follow removes what the cache no longer lists only while it is still what the mirror made.
#include "mirror/command/MirrorCommand.h"

#include "db/FileList.h"
#include "db/SqliteDB.h"
#include "mirror/MirrorWorkers.h"
#include "platform/HostPath.h"
#include "platform/RunLock.h"

#include "ScriptedUi.h"
#include "SqlFile.h"
#include "SymbolicLink.h"
#include "TempFolder.h"
#include "ui/ControlNames.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Entries = std::set<std::string>;

constexpr const char* kTable = "create table cache_file (ID integer primary key, parent_path, "
                               "server_filename, file_size, isdir);";

// Every entry below the folder, a folder's with a slash at its end; links are not followed.
Entries entriesBelow(const fs::path& root) {
    Entries entries;
    if (!fs::exists(root)) {
        return entries;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const bool folder = entry.is_directory() && !entry.is_symlink();
        entries.insert(test::genericUtf8Of(entry.path().lexically_relative(root)) +
                       (folder ? "/" : ""));
    }
    return entries;
}

class MirrorCommandTest : public testing::Test {
protected:
    MirrorCommandTest() {
        fs::create_directories(run);
        surroundings.runDirectory = folder.programPath("运行");
        surroundings.sayOnStandardOutput = [this](std::string_view text) { output += text; };
        surroundings.sayOnStandardError = [this](std::string_view text) { messages += text; };
        surroundings.stopRequested = [this] { return stopAfter-- <= 0; };
    }

    // Replaces the cache's rows: "(ID, parent_path, server_filename, file_size, isdir)" each.
    void cacheHolds(const std::string& rows) {
        test::runSql(test::utf8Of(run / "BaiduYunCacheFileV0.db"),
                     std::string("drop table if exists cache_file;") + kTable +
                         (rows.empty() ? "" : "insert into cache_file values " + rows + ";"));
    }
    int mirrorWith(const std::vector<std::string>& arguments) {
        output.clear();
        messages.clear();
        return runMirrorCommand(arguments, surroundings);
    }
    Entries mirror() const { return entriesBelow(root); }

    test::TempFolder folder;
    const fs::path run = folder.path() / test::utf8Path("运行");
    const fs::path root = run / test::utf8Path("网盘本地镜像");
    MirrorSurroundings surroundings;
    std::string output;
    std::string messages;
    // Rows to go before a stop is asked for; a run without a stop keeps it high.
    int stopAfter = 1 << 30;
};

// The window's 按钮1 and the command on the same awkward cache: rows named ".", empty names,
// texts that are no UTF-8, an empty file that isdir says is a file, a table's own row kinds.
TEST_F(MirrorCommandTest, MakesWhatTheWindowMakesFromTheSameCache) {
    const std::string rows =
        "(1, '\\', '资料', '0', 1), (2, '\\资料\\', '空.py', '0', 0),"
        "(3, '\\资料\\', '报告.doc', '10', 0), (4, '\\', '.', '0', 1),"
        "(5, '\\资料\\', '', '3', 0), (6, '\\', cast(x'E59D8FC3' as text), '0', 1),"
        "(7, cast(x'5CE59D8FC35C' as text), 'x.txt', '1', 0),"
        "(8, '\\新\\深\\', 'f.txt', '5', NULL), (9, '\\', '..', '1', 0),"
        "(10, '\\', 'sized', '0', NULL), (11, '\\a\\\\b', 'c', '7', 0)";
    cacheHolds(rows);
    EXPECT_EQ(mirrorWith({}), kMirrorIncomplete);
    const Entries byCommand = mirror();

    test::TempFolder windowFolder;
    fs::create_directories(windowFolder.path() / test::utf8Path("网盘本地镜像"));
    test::runSql(windowFolder.hostPath("BaiduYunCacheFileV0.db"),
                 std::string(kTable) + "insert into cache_file values " + rows + ";");
    test::ScriptedUi ui;
    SqliteDB db;
    FileList list{ui, db, cacheDatabasePath(windowFolder.programPath()), [](int) {}};
    MirrorWorkers workers{ui, windowFolder.programPath("网盘本地镜像")};
    list.onReadButtonClicked();
    workers.onMirrorButtonClicked();

    EXPECT_EQ(byCommand, entriesBelow(windowFolder.path() / test::utf8Path("网盘本地镜像")));
    EXPECT_TRUE(byCommand.contains("资料/空.py")) << "an empty file became a folder";
    const std::string failedInWindow = ui.caption(controls::kFailedRowsNote);
    const std::string prefix = "未能创建 ";
    ASSERT_TRUE(failedInWindow.starts_with(prefix)) << failedInWindow;
    const std::string count = failedInWindow.substr(
        prefix.size(), failedInWindow.find(' ', prefix.size()) - prefix.size());
    EXPECT_NE(messages.find("未能建立 " + count + " (made"), std::string::npos) << messages;
}

// What --follow removes and what it keeps, each case on a mirror of its own: the cache before,
// what the user does meanwhile, the cache after.
TEST_F(MirrorCommandTest, FollowRemovesWhatTheCacheNoLongerListsOnlyWhileItIsThePlaceholder) {
    // A program that holds a placeholder open for writing, as an editor or a download does.
    std::ofstream writer;
    const struct {
        const char* what;
        std::string before;
        std::function<bool(const fs::path& root, const fs::path& outside)> userDoes;
        std::string after;
        Entries expected;
        int removed;
        int kept;
    } cases[] = {
        {"a stale placeholder",
         "(1, '\\', 'a.txt', '1', 0), (2, '\\', 'b.txt', '1', 0)",
         nullptr,
         "(1, '\\', 'a.txt', '1', 0)",
         {"a.txt"},
         1,
         0},
        {"a stale placeholder the user filled",
         "(1, '\\', 'a.txt', '1', 0), (2, '\\', 'b.txt', '1', 0)",
         [](const fs::path& mirror, const fs::path&) {
             test::writeFile(mirror / "b.txt", "notes");
             return true;
         },
         "(1, '\\', 'a.txt', '1', 0)",
         {"a.txt", "b.txt"},
         0,
         1},
        {"a stale placeholder a program holds open for writing",
         "(1, '\\', 'a.txt', '1', 0), (2, '\\', 'b.txt', '1', 0)",
         [&writer](const fs::path& mirror, const fs::path&) {
             writer.open(mirror / "b.txt", std::ios::app);
             return writer.is_open();
         },
         "(1, '\\', 'a.txt', '1', 0)",
         {"a.txt", "b.txt"},
         0,
         1},
        {"a stale folder holding a file of the user's",
         "(1, '\\', 'd', '0', 1), (2, '\\d\\', 'p.txt', '1', 0)",
         [](const fs::path& mirror, const fs::path&) {
             test::writeFile(mirror / "d" / "mine.txt", "x");
             return true;
         },
         "",
         {"d/", "d/mine.txt"},
         1,
         1},
        {"an empty file of the user's that no row listed",
         "(1, '\\', 'a.txt', '1', 0)",
         [](const fs::path& mirror, const fs::path&) {
             test::writeFile(mirror / "own.txt", "");
             return true;
         },
         "",
         {"own.txt"},
         1,
         0},
        {"a row that moved",
         "(1, '\\', 'x', '0', 1), (2, '\\', 'y', '0', 1), (3, '\\x\\', 'm.txt', '1', 0)",
         nullptr,
         "(1, '\\', 'x', '0', 1), (2, '\\', 'y', '0', 1), (3, '\\y\\', 'm.txt', '1', 0)",
         {"x/", "y/", "y/m.txt"},
         1,
         0},
        {"a link where a stale placeholder was",
         "(1, '\\', 'a.txt', '1', 0), (2, '\\', 'b.txt', '1', 0)",
         [](const fs::path& mirror, const fs::path& outside) {
             test::writeFile(outside / "target.txt", "");
             fs::remove(mirror / "b.txt");
             return test::makeSymbolicLink(outside / "target.txt", mirror / "b.txt");
         },
         "(1, '\\', 'a.txt', '1', 0)",
         {"a.txt", "b.txt"},
         0,
         1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        test::removeFolderWithoutFollowingLinks(root);
        fs::remove(run / test::utf8Path("网盘本地镜像.manifest"));
        const fs::path outside = folder.path() / "outside";
        fs::remove_all(outside);
        fs::create_directories(outside);
        cacheHolds(each.before);
        ASSERT_EQ(mirrorWith({}), kMirrorComplete) << messages;
        if (each.userDoes && !each.userDoes(root, outside)) {
            continue; // no links here
        }
        cacheHolds(each.after);
        EXPECT_EQ(mirrorWith({"--follow"}), kMirrorComplete) << messages;
        EXPECT_EQ(mirror(), each.expected);
        EXPECT_NE(messages.find("保留（有内容）" + std::to_string(each.kept) + "，已删除 " +
                                std::to_string(each.removed) + "，"),
                  std::string::npos)
            << messages;
        EXPECT_TRUE(fs::is_empty(outside) || fs::exists(outside / "target.txt"));
        if (writer.is_open()) {
            writer << "written after the follow-up";
            writer.close();
            EXPECT_EQ(test::readFile(root / "b.txt"), "written after the follow-up");
        }
        if (std::string_view(each.what) == "a stale placeholder the user filled") {
            EXPECT_EQ(test::readFile(root / "b.txt"), "notes");
        }
    }
}

// A run cut short records nothing: what it made stays out of reach of a later --follow, and
// the record is the one of the last complete run.
TEST_F(MirrorCommandTest, ARunCutShortLeadsNoLaterFollowToRemoveWhatItMade) {
    cacheHolds("(1, '\\', 'a.txt', '1', 0), (2, '\\', 'b.txt', '1', 0)");
    ASSERT_EQ(mirrorWith({}), kMirrorComplete);
    cacheHolds(
        "(1, '\\', 'a.txt', '1', 0), (2, '\\', 'c.txt', '1', 0), (3, '\\', 'd.txt', '1', 0)");
    stopAfter = 2;
    EXPECT_EQ(mirrorWith({}), kMirrorInterrupted);
    EXPECT_NE(messages.find("interrupted"), std::string::npos) << messages;
    EXPECT_EQ(mirror(), (Entries{"a.txt", "b.txt", "c.txt"}));

    stopAfter = 1 << 30;
    cacheHolds("(1, '\\', 'a.txt', '1', 0)");
    EXPECT_EQ(mirrorWith({"--follow"}), kMirrorComplete);
    EXPECT_EQ(mirror(), (Entries{"a.txt", "c.txt"})) << "c.txt was made by no complete run";
}

TEST_F(MirrorCommandTest, ASecondRunOnTheSameMirrorSaysSoAndDoesNothing) {
    cacheHolds("(1, '\\', 'a.txt', '1', 0)");
    const RunLock first(test::utf8Of(run / test::utf8Path("网盘本地镜像.lock")));
    ASSERT_TRUE(first.held());
    EXPECT_EQ(mirrorWith({}), kMirrorNotRun);
    EXPECT_NE(messages.find("another lindquay-mirror"), std::string::npos) << messages;
    EXPECT_TRUE(mirror().empty());
}

TEST_F(MirrorCommandTest, ExitCodesSayWhatHappened) {
    EXPECT_EQ(mirrorWith({}), kMirrorNotRun) << "no database";
    test::runSql(test::utf8Of(run / "BaiduYunCacheFileV0.db"), "create table other (x);");
    EXPECT_EQ(mirrorWith({}), kMirrorNotRun) << "no table";
    EXPECT_NE(messages.find("cache_file"), std::string::npos);
    EXPECT_EQ(mirrorWith({"--bogus"}), kMirrorNotRun);

    // A folder where a file belongs: that row is not made, the rest is.
    cacheHolds("(1, '\\', 'a.txt', '1', 0), (2, '\\', 'b.txt', '1', 0)");
    fs::create_directories(root / "b.txt");
    EXPECT_EQ(mirrorWith({"--quiet"}), kMirrorIncomplete);
    EXPECT_EQ(mirror(), (Entries{"a.txt", "b.txt/"}));
    EXPECT_EQ(messages,
              "lindquay-mirror: 已建立 1，已存在 0，保留（有内容）0，已删除 0，未能建立 1 "
              "(made 1, already there 0, kept (with content) 0, removed 0, not made 1)\n");
}

TEST_F(MirrorCommandTest, ADryRunListsWhatWouldChangeAndChangesNothing) {
    cacheHolds("(1, '\\', 'a.txt', '1', 0), (2, '\\', 'd', '0', 1), (3, '\\d\\', 'b.txt', '1', 0)");
    ASSERT_EQ(mirrorWith({}), kMirrorComplete);
    const fs::path manifest = run / test::utf8Path("网盘本地镜像.manifest");
    const std::string recorded = test::readFile(manifest);
    cacheHolds("(1, '\\', 'a.txt', '1', 0), (4, '\\', 'new.txt', '1', 0)");

    EXPECT_EQ(mirrorWith({"--follow", "--dry-run"}), kMirrorComplete);
    const char separator = static_cast<char>(fs::path::preferred_separator);
    EXPECT_EQ(output, std::string("+ 网盘本地镜像") + separator + "new.txt\n- 网盘本地镜像" +
                          separator + "d" + separator + "b.txt\n- 网盘本地镜像" + separator +
                          "d\n");
    EXPECT_EQ(mirror(), (Entries{"a.txt", "d/", "d/b.txt"}));
    EXPECT_EQ(test::readFile(manifest), recorded);
    EXPECT_NE(messages.find("已建立 1，已存在 1，保留（有内容）0，已删除 2"), std::string::npos)
        << messages;

    EXPECT_EQ(mirrorWith({"--follow"}), kMirrorComplete);
    EXPECT_EQ(mirror(), (Entries{"a.txt", "new.txt"}));
}

// --dates: each file made and each folder gets server_mtime, a folder's set after its entries
// were made and the stale ones removed; a row without a time keeps the system's own.
TEST_F(MirrorCommandTest, DatesGiveEveryEntryTheDrivesTimeFoldersLast) {
    const auto cacheWithTimes = [this](const std::string& rows) {
        test::runSql(test::utf8Of(run / "BaiduYunCacheFileV0.db"),
                     "drop table if exists cache_file; create table cache_file (ID integer "
                     "primary key, parent_path, server_filename, file_size, isdir, "
                     "server_mtime); insert into cache_file values " +
                         rows + ";");
    };
    const auto secondsOf = [](const fs::path& path) {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::file_clock::to_sys(fs::last_write_time(path)).time_since_epoch())
            .count();
    };
    cacheWithTimes("(1, '\\', 'd', '0', 1, 1000000000), (2, '\\d\\', 'a.txt', '1', 0, "
                   "1200000000), (3, '\\d\\', 'c.txt', '1', 0, 1300000000),"
                   "(4, '\\', 'b.txt', '1', 0, NULL), (5, '\\d\\', 'e', '0', 1, '1100000000')");
    ASSERT_EQ(mirrorWith({"--dates"}), kMirrorComplete) << messages;
    EXPECT_EQ(secondsOf(root / "d"), 1000000000);
    EXPECT_EQ(secondsOf(root / "d" / "a.txt"), 1200000000);
    EXPECT_EQ(secondsOf(root / "d" / "c.txt"), 1300000000);
    EXPECT_EQ(secondsOf(root / "d" / "e"), 1100000000);
    EXPECT_GT(secondsOf(root / "b.txt"), 1600000000) << "a row without a time got one";

    cacheWithTimes("(1, '\\', 'd', '0', 1, 1000000000), (2, '\\d\\', 'a.txt', '1', 0, "
                   "1200000000)");
    ASSERT_EQ(mirrorWith({"--follow", "--dates"}), kMirrorComplete) << messages;
    EXPECT_EQ(mirror(), (Entries{"d/", "d/a.txt"}));
    EXPECT_EQ(secondsOf(root / "d"), 1000000000) << "the removal inside came after its time";
}

// A record that can't be trusted removes nothing and says so: cut short, a count its length
// does not hold, a link to another mirror's record. A dry run leaves no lock file behind.
TEST_F(MirrorCommandTest, ARecordThatCantBeTrustedRemovesNothingAndSaysSo) {
    const fs::path record = run / test::utf8Path("网盘本地镜像.manifest");
    const fs::path otherRecord = folder.path() / "other.manifest";
    const auto brokenRecords = std::vector<std::function<bool()>>{
        [&] {
            fs::resize_file(record, 20);
            return true;
        },
        [&] {
            // A header that counts 2^62 entries, and nothing after it.
            test::writeFile(record, std::string("LQMANIF1") + std::string(7, '\0') + '\x40');
            return true;
        },
#ifndef _WIN32
        // (Under Wine a link of the Linux side to a file shows as the file itself; a link of
        // Windows' own is a reparse point, which the same open refuses.)
        [&] {
            fs::copy_file(record, otherRecord, fs::copy_options::overwrite_existing);
            fs::remove(record);
            return test::makeSymbolicLink(otherRecord, record);
        },
#endif
    };
    for (std::size_t each = 0; each < brokenRecords.size(); ++each) {
        SCOPED_TRACE(each);
        test::removeFolderWithoutFollowingLinks(root);
        fs::remove(record);
        cacheHolds("(1, '\\', 'a.txt', '1', 0), (2, '\\', 'b.txt', '1', 0)");
        ASSERT_EQ(mirrorWith({}), kMirrorComplete);
        if (!brokenRecords[each]()) {
            continue; // no links here
        }
        cacheHolds("(1, '\\', 'a.txt', '1', 0)");
        EXPECT_EQ(mirrorWith({"--follow"}), kMirrorIncomplete);
        EXPECT_NE(messages.find("nothing is removed"), std::string::npos) << messages;
        EXPECT_EQ(mirror(), (Entries{"a.txt", "b.txt"}));
    }
    fs::remove(run / test::utf8Path("网盘本地镜像.lock"));
    EXPECT_EQ(mirrorWith({"--dry-run"}), kMirrorComplete);
    EXPECT_FALSE(fs::exists(run / test::utf8Path("网盘本地镜像.lock")));
}

// A stop asked for during the sweep ends it there with 130, and the record stays the last
// complete run's: what is still there is removed by a later follow-up.
TEST_F(MirrorCommandTest, AStopDuringTheSweepEndsItAndKeepsTheRecord) {
    std::string rows = "(1, '\\', 'kept.txt', '1', 0)";
    for (int i = 2; i <= 40; ++i) {
        rows += ", (" + std::to_string(i) + ", '\\d" + std::to_string(i) + "\\', 'f.txt', '1', 0)";
    }
    cacheHolds(rows);
    ASSERT_EQ(mirrorWith({}), kMirrorComplete);
    cacheHolds("(1, '\\', 'kept.txt', '1', 0)");
    stopAfter = 1 + 3; // the row, then three folders of the sweep
    EXPECT_EQ(mirrorWith({"--follow"}), kMirrorInterrupted);
    const std::size_t left = mirror().size();
    EXPECT_GT(left, 2u) << "the sweep went on after the stop";
    stopAfter = 1 << 30;
    EXPECT_EQ(mirrorWith({"--follow"}), kMirrorComplete);
    EXPECT_EQ(mirror(), (Entries{"kept.txt"}));
}

// Where names ignore case, a row whose name changed case alone still names the entry there.
TEST_F(MirrorCommandTest, ARowWhoseNameChangedCaseAloneFollowsTheHostsRule) {
    cacheHolds("(1, '\\', 'Docs', '0', 1), (2, '\\Docs\\', 'Foo.txt', '1', 0)");
    ASSERT_EQ(mirrorWith({}), kMirrorComplete);
    cacheHolds("(1, '\\', 'docs', '0', 1), (2, '\\docs\\', 'foo.txt', '1', 0)");
    EXPECT_EQ(mirrorWith({"--follow"}), kMirrorComplete) << messages;
    if (kHostNamesIgnoreCase) {
        EXPECT_EQ(mirror(), (Entries{"Docs/", "Docs/Foo.txt"}));
    } else {
        EXPECT_EQ(mirror(), (Entries{"docs/", "docs/foo.txt"}));
    }
}

} // namespace
} // namespace lindquay

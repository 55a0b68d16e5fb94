#include "db/FileList.h"
#include "db/SqliteDB.h"
#include "mirror/MirrorWorkers.h"

#include "ScriptedUi.h"
#include "SqlFile.h"
#include "TempFolder.h"
#include "ui/ControlNames.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

// Rows loaded from a real cache and mirrored: names of characters GBK had in the private-use
// area are made at their own paths, and a row with a text that is not UTF-8 is counted and made
// nowhere, nor is anything below it.
namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Entries = std::set<std::string>;

class UnreadableRowsTest : public testing::Test {
protected:
    UnreadableRowsTest() { fs::create_directories(folder.path() / test::utf8Path("网盘本地镜像")); }

    void loadCache(const std::string& rowsSql) {
        test::runSql(folder.hostPath("BaiduYunCacheFileV0.db"),
                     "create table cache_file (ID integer primary key, parent_path, "
                     "server_filename, file_size);" +
                         rowsSql);
        list.onReadButtonClicked();
    }

    Entries mirror() const {
        const fs::path root = folder.path() / test::utf8Path("网盘本地镜像");
        Entries entries;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            entries.insert(test::genericUtf8Of(fs::relative(entry.path(), root)) +
                           (entry.is_directory() ? "/" : ""));
        }
        return entries;
    }

    test::TempFolder folder;
    test::ScriptedUi ui;
    SqliteDB db;
    FileList list{ui, db, cacheDatabasePath(folder.programPath()), [](int) {}};
    MirrorWorkers workers{ui, folder.programPath("网盘本地镜像")};
};

// The private-use names are GBK's own (A6D9, FE59 and FE51 on a Chinese Windows); 坏 followed by
// the cut-short C3 is no UTF-8, in a folder's name, in the parent path of the rows below it, and
// in a size; so is a zero byte, which would otherwise cut "d\0root" to another name, "d".
constexpr const char* kRows = "insert into cache_file values"
                              "(1, '\\', '资料\uE816', '0'),"
                              "(2, '\\资料\uE816\\', '报告.doc', '10'),"
                              "(3, '\\资料\uE816\\', '子目录', '0'),"
                              "(4, '\\', '竖排\uE78D标点.txt', '5'),"
                              "(5, '\\资料\uE816\\子目录\\', '\uE81E部首.txt', '5'),"
                              "(6, '\\', cast(x'E59D8FC3' as text), '0'),"
                              "(7, cast(x'5CE59D8FC35C' as text), 'inside.txt', '1'),"
                              "(8, cast(x'5CE59D8FC35C' as text), 'sub', '0'),"
                              "(9, '\\', 'size.txt', cast(x'31C3' as text)),"
                              "(10, cast(x'5CE59D8FC3' as text), '', '0'),"
                              "(11, '\\', 'plain.txt', '3'),"
                              "(12, '\\', cast(x'6400726F6F74' as text), '0'),"
                              "(13, cast(x'5C6400726F6F745C' as text), 'x.txt', '1'),"
                              "(14, '\\', 'big.bin', cast(x'300031' as text));";

const Entries kMadeAtTheirOwnPaths = {
    "资料\uE816/",        "资料\uE816/报告.doc",
    "资料\uE816/子目录/", "资料\uE816/子目录/\uE81E部首.txt",
    "竖排\uE78D标点.txt", "plain.txt",
};

TEST_F(UnreadableRowsTest, TheListShowsWhereATextBrokeAndTheMirrorTreeMakesSuchRowsNowhere) {
    loadCache(kRows);
    const auto rows = ui.rows();
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0][2], "资料\uE816");
    EXPECT_EQ(rows[5][2], "坏\uFFFD");
    EXPECT_EQ(rows[6][1], "\\坏\uFFFD\\");
    EXPECT_EQ(rows[8][3], "1\uFFFD");
    EXPECT_EQ(rows[11][2], "d\uFFFDroot");

    workers.onMirrorButtonClicked();
    EXPECT_EQ(mirror(), kMadeAtTheirOwnPaths);
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "未能创建 8 项");
    EXPECT_EQ(ui.caption(controls::kMirrorProgress), "14/14");
}

// Folder rows are not the placeholder worker's: only the four file rows that can't be read
// count. It makes files where their folders are (the mirror tree made them).
TEST_F(UnreadableRowsTest, ThePlaceholderWorkerMakesTheReadableFilesAndCountsTheOthers) {
    loadCache(kRows);
    workers.onMirrorButtonClicked();
    const fs::path root = folder.path() / test::utf8Path("网盘本地镜像");
    for (const char* file :
         {"资料\uE816/报告.doc", "资料\uE816/子目录/\uE81E部首.txt", "plain.txt"}) {
        ASSERT_TRUE(fs::remove(root / test::utf8Path(file)));
    }
    workers.onPlaceholderButtonClicked();
    EXPECT_EQ(mirror(), kMadeAtTheirOwnPaths);
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "未能创建 4 项");
}

} // namespace
} // namespace lindquay

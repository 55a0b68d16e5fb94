/*
 * Drives the enter-management and change-password commands through a scripted UI against a
 * temporary cache database and compares the UI's log of prompts, boxes and list actions. The
 * fixture writes the SQLite file directly and then opens it through SqliteDB at the path
 * cacheDatabasePath gives for the run directory. Tests that rebuild the file close the connection
 * first.
 */
#include "admin/ManagementPassword.h"

#include "ScriptedUi.h"
#include "SqlFile.h"
#include "TempFolder.h"
#include "db/FileList.h"
#include "db/SqliteDB.h"
#include "text/Encoding.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace lindquay {
namespace {

using Log = std::vector<std::string>;

class ManagementPasswordTest : public testing::Test {
protected:
    // Builds the cache with one cache_file row, which a successful entry loads into the list, and
    // a 系统 table filled by the caller's rows.
    void makeCache(const std::string& systemRows) {
        test::runSql(
            databaseFile,
            "create table cache_file (ID integer primary key, parent_path, server_filename, "
            "file_size); insert into cache_file values (1, '\\', 'a.txt', 3);"
            "create table 系统 (ID integer primary key, 管理密码);" +
                systemRows);
        ASSERT_TRUE(db.open(cacheDatabasePath(runDirectory.programPath()), false));
    }
    // Reads row 1's password back through the program's own connection and returns it as UTF-8.
    std::string storedPassword() {
        SqliteDataset cursor = db.query(gb18030("select 管理密码 from 系统 where ID=1"));
        cursor.isOpen();
        cursor.next();
        return gb18030ToUtf8Lossy(cursor.readText(gb18030("管理密码")));
    }

    test::TempFolder runDirectory;
    std::string databaseFile = runDirectory.hostPath("BaiduYunCacheFileV0.db");
    test::ScriptedUi ui;
    SqliteDB db;
    FileList fileList{ui, db, cacheDatabasePath(runDirectory.programPath()), [](int) {}};
    // Members are initialized in declaration order, so password is built after the ui, db and
    // fileList it is given.
    ManagementPassword password{ui, db, fileList};
};

// Every entry and every change command begins with a masked input prompt like this one.
const std::string kAsk = "input 提示: 请输入管理密码 (masked)";
// This is what a successful entry logs after its first list clear: the list is shown and reloaded,
// a box reports it, and 按钮3 and then 按钮1 are enabled last.
const Log kLoaded = {"show page 2",
                     "show page 3",
                     "clear rows",
                     "status 1: 1",
                     "caption 按钮4: 读取百度云数据库",
                     "box 信息： 0: 读取完毕可以其他操作！",
                     "enable 按钮3",
                     "enable 按钮1"};

TEST_F(ManagementPasswordTest, EnterComparesByteForByte) {
    struct Case {
        const char* what;
        std::string systemRows;
        std::optional<std::string> entry;
        bool passes;
    };
    // Comparison is byte for byte, so case and a trailing blank matter. A cancelled input matches
    // only a NULL password, and an empty entry matches an empty password or a missing row 1.
    const Case cases[] = {
        {"equal", "insert into 系统 values (1, 'Abc密码1')", "Abc密码1", true},
        {"other case", "insert into 系统 values (1, 'Abc密码1')", "abc密码1", false},
        {"trailing blank", "insert into 系统 values (1, 'Abc密码1')", "Abc密码1 ", false},
        {"cancelled against a password", "insert into 系统 values (1, 'x')", std::nullopt, false},
        {"empty stored, empty entry", "insert into 系统 values (1, '')", "", true},
        {"NULL stored, cancelled", "insert into 系统 values (1, null)", std::nullopt, true},
        {"no row 1, empty entry", "insert into 系统 values (2, 'x')", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The open connection is closed before its file is deleted and rebuilt.
        db.close();
        std::filesystem::remove(databaseFile);
        makeCache(c.systemRows);
        ui.clearLog();
        ui.inputAnswers = {c.entry};
        password.onEnterManagement();
        // The prompt and a list clear come first whatever the outcome; only then do success and
        // failure differ.
        Log expected = {kAsk, "clear rows"};
        if (c.passes) {
            expected.insert(expected.end(), kLoaded.begin(), kLoaded.end());
        } else {
            expected.push_back("box '提示 16: 密码错误！");
        }
        EXPECT_EQ(ui.log(), expected);
    }
}

TEST_F(ManagementPasswordTest, BeforeTheDatabaseIsOpenBothCommandsClearTheListAndSaySo) {
    ui.setRows({{"\\", "a", "1"}});
    password.onEnterManagement();
    password.onChangePassword();
    // With no database open, both commands still ask first and clear the list, then report the
    // unopened record set.
    EXPECT_EQ(ui.log(), (Log{kAsk, "clear rows", "box 提示 16: 记录集没打开！",
                             "input 提示: 请输入原始密码 (masked)", "clear rows",
                             "box 提示 16: 记录集没打开！"}));
    EXPECT_TRUE(ui.rows().empty());
}

TEST_F(ManagementPasswordTest, ChangeStoresTheNewPasswordExactlyAndLeavesTheListEmpty) {
    makeCache("insert into 系统 values (1, 'old'), (2, 'other')");
    // The new password carries a quote and a semicolon, and it must be stored exactly, with row 2
    // untouched.
    ui.inputAnswers = {"old", "new'); drop table 系统; --"};
    password.onChangePassword();
    EXPECT_EQ(ui.log(), (Log{"input 提示: 请输入原始密码 (masked)", "clear rows",
                             "input 提示: 请输入新密码 (masked)", "box 提示 64: 修改成功~"}));
    EXPECT_EQ(storedPassword(), "new'); drop table 系统; --");
    SqliteDataset other = db.query(gb18030("select 管理密码 from 系统 where ID=2"));
    other.isOpen();
    other.next();
    EXPECT_EQ(other.readText(gb18030("管理密码")), "other");
    EXPECT_TRUE(ui.rows().empty());

    ui.clearLog();
    ui.inputAnswers = {"new'); drop table 系统; --"};
    password.onEnterManagement();
    EXPECT_EQ(ui.log().back(), "enable 按钮1") << "the new password lets in";
}

TEST_F(ManagementPasswordTest, WrongOldPasswordOrCancelledNewOneChangesNothing) {
    makeCache("insert into 系统 values (1, 'old')");
    ui.inputAnswers = {"OLD"};
    password.onChangePassword();
    EXPECT_EQ(ui.log().back(), "box 提示 64: 原始密码错误~");

    ui.clearLog();
    // Cancelling the new password ends the command silently after its prompt, and the stored value
    // stays old.
    ui.inputAnswers = {"old", std::nullopt};
    password.onChangePassword();
    EXPECT_EQ(ui.log(), (Log{"input 提示: 请输入原始密码 (masked)", "clear rows",
                             "input 提示: 请输入新密码 (masked)"}));
    EXPECT_EQ(storedPassword(), "old");
}

TEST_F(ManagementPasswordTest, ARefusedUpdateShowsSqlitesMessage) {
    makeCache("insert into 系统 values (1, 'old')");
    // Another connection is writing: reading goes on, writing fails at once.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile.c_str(), &other), SQLITE_OK);
    // begin immediate takes the write lock, so the update fails at once while reads still work.
    ASSERT_EQ(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    ui.inputAnswers = {"old", "new"};
    password.onChangePassword();
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // SQLite's own error text is appended to the failure box.
    EXPECT_EQ(ui.log().back(), "box 提示 16: 操作失败！错误内容提示database is locked");
    EXPECT_EQ(storedPassword(), "old");
}

} // namespace
} // namespace lindquay

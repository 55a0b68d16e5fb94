// The command around the formats: where it reads and writes by default, and what a call that
// can't be carried out says and leaves behind.
#include "export/ExportCommand.h"

#include "SqlFile.h"
#include "TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

// Planted as the list from a previous run, so the tests can see whether a failed or stopped export
// touched it.
constexpr const char* kEarlierList = "an earlier list\n";

// Names of a folder's entries as UTF-8, for checking which files an export left beside the
// program.
std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        entries.insert(test::utf8Of(entry.path().filename()));
    }
    return entries;
}

// Each entry of a folder with what it holds: a file's bytes, or that it is a folder.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        entries[test::utf8Of(entry.path().filename())] =
            entry.is_directory() ? "a folder" : test::readFile(entry.path());
    }
    return entries;
}

class ExportCommandTest : public testing::Test {
protected:
    // The run folder, whose name holds a space and Chinese characters, stands for the program's
    // folder, where the cache and the default outputs live. Both output channels are captured,
    // into help and messages.
    ExportCommandTest() {
        fs::create_directories(run);
        surroundings.runDirectory = folder.programPath("运行 目录");
        surroundings.sayOnStandardOutput = [this](std::string_view text) { help += text; };
        surroundings.sayOnStandardError = [this](std::string_view text) { messages += text; };
    }

    // Writes the cache database at its fixed name in the run folder.
    void makeCache(const std::string& sql) { test::runSql(test::utf8Of(database), sql); }

    int exportWith(const std::vector<std::string>& arguments) {
        return runExportCommand(arguments, surroundings);
    }

    test::TempFolder folder;
    const fs::path run = folder.path() / test::utf8Path("运行 目录");
    const fs::path database = run / "BaiduYunCacheFileV0.db";
    ExportSurroundings surroundings;
    std::string help;
    std::string messages;
};

TEST_F(ExportCommandTest, WritesBesideTheProgramUnderANameForItsFormat) {
    makeCache("create table cache_file (ID integer primary key, parent_path, server_filename,"
              " file_size); insert into cache_file values (1, '\\', 'a.txt', 3);");
    const struct {
        std::vector<std::string> arguments;
        const char* written;
    } cases[] = {
        {{}, "网盘文件列表.efu"},
        {{"--format", "csv"}, "网盘文件列表.csv"},
        {{"--format=jsonl"}, "网盘文件列表.jsonl"},
        {{"--format", "paths"}, "网盘文件列表.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Each case must finish with no messages and leave only the database and one list named
        // for its format; no arguments at all means efu.
        EXPECT_EQ(exportWith(c.arguments), kExportComplete);
        EXPECT_EQ(messages, "");
        EXPECT_EQ(names(run), (std::set<std::string>{"BaiduYunCacheFileV0.db", c.written}))
            << "a temporary file left, or the list written elsewhere";
        // Removed so that the next case's check sees only its own list.
        fs::remove(run / test::utf8Path(c.written));
    }
}

TEST_F(ExportCommandTest, ToStandardOutputNothingIsWrittenBesideTheProgram) {
    makeCache("create table cache_file (ID integer primary key, parent_path, server_filename,"
              " file_size); insert into cache_file values (1, '\\', 'a.txt', 3);");
    const fs::path captured = folder.path() / "captured";
    // fclose runs when the pointer goes, so the capture stays open while the export writes to it.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(
        std::fopen(captured.string().c_str(), "wb"), &std::fclose);
    ASSERT_NE(stream, nullptr);
    surroundings.standardOutput = stream.get();

    // An output of "-" sends the list to surroundings.standardOutput instead of a file.
    EXPECT_EQ(exportWith({"--format", "csv", "--out", "-"}), kExportComplete);

    // Flushed first, since the stream is still open and bytes still in its buffer would be missing
    // from the read.
    std::fflush(stream.get());
    // The table has no server_mtime column, so that field is empty, and the size of 3 leaves
    // is_folder at 0.
    EXPECT_EQ(test::readFile(captured),
              "id,parent_path,server_filename,file_size,server_mtime,is_folder\r\n"
              "1,\\,a.txt,3,,0\r\n");
    EXPECT_EQ(names(run), std::set<std::string>{"BaiduYunCacheFileV0.db"});
}

// A connection of the test's own holds the database's write lock while the export runs.
class WriteLock {
public:
    // begin exclusive takes the write lock and keeps it until the destructor closes the
    // connection. Failures here are recorded and the test goes on.
    explicit WriteLock(const std::string& database) {
        EXPECT_EQ(sqlite3_open(database.c_str(), &m_connection), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_connection, "begin exclusive", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    // Closing the connection ends the open transaction and releases the lock.
    ~WriteLock() { sqlite3_close(m_connection); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* m_connection = nullptr;
};

TEST_F(ExportCommandTest, WhatCantBeDoneIsOneLineAndLeavesTheEarlierListAsItWas) {
    const std::string table = "create table cache_file (ID integer primary key, parent_path,"
                              " server_filename, file_size, server_mtime);"
                              "insert into cache_file values (1, '\\', 'a.txt', 3, 0);";
    // The list a default run would write, planted before each case so the test can see that no
    // failure replaces it.
    const fs::path earlier = run / test::utf8Path("网盘文件列表.efu");
    struct Case {
        const char* what;
        std::function<std::shared_ptr<void>()> prepare; // what it returns lives through the run
        std::vector<std::string> arguments;
        const char* said;
    };
    // Each case names how it fails, readies the run folder, gives its arguments and a piece of the
    // one line the export must write. Every case must end with kExportFailed.
    const Case cases[] = {
        {"no database", [] { return nullptr; }, {}, "数据库打不开 (cannot open the database)"},
        {"no database file",
         [&] {
             // A file that is no database stands where the cache should be.
             test::writeFile(database, std::string(4096, 'z'));
             return nullptr;
         },
         {},
         "数据库打不开 (cannot open the database)"},
        {"no table cache_file",
         [&] {
             makeCache("create table other (ID integer primary key)");
             return nullptr;
         },
         {},
         "没有 cache_file 表"},
        {"no column file_size",
         [&] {
             makeCache("create table cache_file (ID integer primary key, parent_path,"
                       " server_filename)");
             return nullptr;
         },
         {},
         "cache_file 表没有 file_size 列"},
        {"a database locked by a writer",
         [&] {
             makeCache(table);
             // Returned as shared_ptr<void>, the lock lives in held until the end of the loop
             // body, so the export meets a database that is already locked.
             return std::make_shared<WriteLock>(test::utf8Of(database));
         },
         {},
         "database is locked"},
        {"an output folder that does not exist",
         [&] {
             makeCache(table);
             return nullptr;
         },
         {"--out", test::utf8Of(run / "missing" / "list.efu")},
         "无法写入 (cannot write)"},
        {"the database as the output",
         [&] {
             // Writing over the cache itself must fail and leave the cache unchanged.
             makeCache(table);
             return nullptr;
         },
         {"--out", test::utf8Of(database)},
         "无法写入 (cannot write)"},
        {"a folder at the output",
         [&] {
             makeCache(table);
             // A folder stands where the output file should go.
             fs::create_directory(run / "list.efu");
             return nullptr;
         },
         {"--out", test::utf8Of(run / "list.efu")},
         "无法写入 (cannot write)"},
        {"an unknown format", [] { return nullptr; }, {"--format", "xml"}, "调用有误 (wrong call)"},
        {"an option without its value", [] { return nullptr; }, {"--out"}, "缺少值"},
        {"an unknown option", [] { return nullptr; }, {"--all"}, "未知的参数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a run folder holding only the earlier list, plus whatever prepare
        // adds.
        fs::remove_all(run);
        fs::create_directories(run);
        test::writeFile(earlier, kEarlierList);
        // prepare runs before the snapshot, so what it makes counts as before and must survive
        // unchanged.
        const std::shared_ptr<void> held = c.prepare();
        const std::map<std::string, std::string> before = contents(run);
        messages.clear();

        EXPECT_EQ(exportWith(c.arguments), kExportFailed);

        // Every failure is exactly one line, prefixed with the program's name and holding the
        // case's text.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
        EXPECT_TRUE(messages.starts_with("lindquay-export: ")) << messages;
        EXPECT_NE(messages.find(c.said), std::string::npos) << messages;
        // Comparing names and bytes catches new files, partial outputs left behind and any change
        // to the earlier list or the cache.
        EXPECT_EQ(contents(run), before) << "a file made, changed or left beside the program";
    }
}

TEST_F(ExportCommandTest, AStopAskedForLeavesTheEarlierListAndNothingElse) {
    makeCache("create table cache_file (ID integer primary key, parent_path, server_filename,"
              " file_size); insert into cache_file values (1, '\\', 'a.txt', 3),"
              " (2, '\\', 'b.txt', 4), (3, '\\', 'c.txt', 5);");
    test::writeFile(run / test::utf8Path("网盘文件列表.efu"), kEarlierList);
    // Snapshot of the cache and the earlier list, which every stopped run must leave as they are.
    const std::map<std::string, std::string> before = contents(run);
    // When the stop is asked for, counted in the command's questions: before the first row,
    // between rows, and once every row is written.
    for (const int asksBeforeStop : {0, 2, 4}) {
        SCOPED_TRACE(asksBeforeStop);
        int asks = 0;
        // The stop is answered no for the first asksBeforeStop questions and yes from then on:
        // with 2, the first two answers are no and the third is yes.
        surroundings.stopRequested = [&] { return asks++ >= asksBeforeStop; };
        messages.clear();

        // Wherever the stop falls, the run ends with kExportInterrupted.
        EXPECT_EQ(exportWith({}), kExportInterrupted);

        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
        EXPECT_TRUE(messages.starts_with("lindquay-export: 已中断 (interrupted)")) << messages;
        EXPECT_EQ(contents(run), before) << "a file made, changed or left beside the program";
    }
}

TEST_F(ExportCommandTest, WithoutARunDirectoryNothingBesideTheProgramIsRead) {
    // With no run directory known there is no default database to find, and the export must fail
    // with a message saying so.
    surroundings.runDirectory.reset();
    EXPECT_EQ(exportWith({}), kExportFailed);
    EXPECT_NE(messages.find("the program's folder can't be named"), std::string::npos);
}

TEST_F(ExportCommandTest, HelpSaysEveryOptionInBothLanguages) {
    // Help goes through sayOnStandardOutput, so it lands in help, and the run counts as complete.
    EXPECT_EQ(exportWith({"--help"}), kExportComplete);
    // Options, format names, the default file name and the headings must each appear, in Chinese
    // and in English.
    for (const char* word : {"--format", "--db", "--out", "efu", "csv", "jsonl", "paths",
                             "网盘文件列表.efu", "用法", "usage", "退出码", "exit codes"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(messages, "");
}

} // namespace
} // namespace lindquay

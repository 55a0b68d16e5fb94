/*
 * Checks SqliteDB and the SqliteDataset cursors its query hands out, against databases that
 * test::runSql writes at a host path and that SqliteDB opens through the program's form of the
 * same path. Each test gets a fresh temporary folder, a file name in it and an unopened SqliteDB
 * from the fixture. The tests pin down several behaviours: how open treats missing files,
 * in-memory names and a second open; how a cursor must be asked isOpen before next walks its rows;
 * how readText turns each stored value into the program's GB18030 text; and how execute and
 * errorText report failures.
 */
#include "db/SqliteDB.h"

#include "SqlFile.h"
#include "TempFolder.h"
#include "text/Encoding.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

class SqliteDBTest : public testing::Test {
protected:
    test::TempFolder folder;
    // The same file is named twice: hostPath is how the test writes and checks it, and programPath
    // is how it is passed to SqliteDB.
    std::string file = folder.hostPath("cache.db");
    std::string programFile = folder.programPath("cache.db");
    SqliteDB db;
};

TEST_F(SqliteDBTest, OpenRefusesAMissingFileAndCreatesNothing) {
    // Without leave to create, a missing file fails with no error text and no file made, and
    // closing a database that never opened still returns true.
    EXPECT_FALSE(db.open(programFile, false));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(db.errorText(), "");
    EXPECT_TRUE(db.close());
}

TEST_F(SqliteDBTest, MemoryAndEmptyNamesOpenOnlyWhenCreatingIsAllowed) {
    // The empty name and ":memory:" in either case need creating, so they open only when the
    // second argument is true. Each open in the loop replaces the last without a close, and create
    // table succeeding every time shows each open gives a new database.
    for (const char* name : {"", ":memory:", ":MEMORY:"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(db.open(name, false));
        EXPECT_TRUE(db.open(name, true));
        EXPECT_TRUE(db.execute("create table t(x); insert into t values(1)"));
    }
}

TEST_F(SqliteDBTest, AFileThatIsNoDatabaseOpensButNothingRunsOnIt) {
    // A file of 4096 'x' bytes still opens, and only the first statement finds it is no database.
    // The file must be left byte for byte as it was.
    test::writeFile(file, std::string(4096, 'x'));
    ASSERT_TRUE(db.open(programFile, false));
    SqliteDataset cursor = db.query("select * from cache_file");
    EXPECT_FALSE(cursor.isOpen());
    EXPECT_TRUE(cursor.isEnd());
    EXPECT_EQ(db.errorText(), "file is not a database");
    EXPECT_EQ(test::readFile(file), std::string(4096, 'x'));
}

TEST_F(SqliteDBTest, ASecondOpenClosesTheFirstEvenWhenItFails) {
    test::runSql(file, "create table t(x)");
    ASSERT_TRUE(db.open(programFile, false));
    // other.db does not exist, so this open fails, yet the connection to cache.db is gone too and
    // execute finds nothing open.
    EXPECT_FALSE(db.open(folder.programPath("other.db"), false));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.execute("select 1"));
}

TEST_F(SqliteDBTest, ChineseFileNamesOpen) {
    test::runSql(folder.hostPath("百度 缓存.db"), "create table t(x); insert into t values('值')");
    ASSERT_TRUE(db.open(folder.programPath("百度 缓存.db"), false));
    SqliteDataset cursor = db.query("select x from t");
    ASSERT_TRUE(cursor.isOpen());
    cursor.next();
    // readText hands back the value converted to GB18030, so the expected text is converted the
    // same way. The file name with a space and Chinese characters opened and was read.
    EXPECT_EQ(cursor.readText("x"), gb18030("值"));
}

TEST_F(SqliteDBTest, CursorRunsRewindsAndEndsByItsEndFlag) {
    test::runSql(file, "create table t(x); insert into t values(1),(2),(3); create table e(x)");
    ASSERT_TRUE(db.open(programFile, false));

    // A default-constructed cursor is closed and ended, and next can't step it.
    SqliteDataset fresh;
    EXPECT_FALSE(fresh.isOpen());
    EXPECT_TRUE(fresh.isEnd());
    EXPECT_FALSE(fresh.next());

    SqliteDataset cursor = db.query("select x from t order by x");
    // Until isOpen is asked, a cursor fresh from query reads as ended; isOpen then puts it before
    // the first row, so isEnd turns false.
    EXPECT_TRUE(cursor.isEnd()) << "untested";
    ASSERT_TRUE(cursor.isOpen());
    EXPECT_FALSE(cursor.isEnd());
    std::string seen;
    // next moves onto a row, and isEnd turns true only once a step passes the last row, so the
    // loop reads each of the three rows once. The column is found as "X" although it was created
    // as x.
    for (cursor.next(); !cursor.isEnd(); cursor.next()) {
        seen += cursor.readText("X");
    }
    EXPECT_EQ(seen, "123");
    EXPECT_EQ(cursor.readText("x"), "") << "no current row after the end";

    // Asking isOpen again on the ended cursor rewinds it, so the following next lands on row 1
    // again.
    ASSERT_TRUE(cursor.isOpen()) << "isOpen rewinds";
    cursor.next();
    EXPECT_EQ(cursor.readText("x"), "1");
    EXPECT_TRUE(cursor.close());
    EXPECT_TRUE(cursor.isEnd());
    EXPECT_EQ(cursor.readText("x"), "");

    // For a table with no rows isOpen still succeeds but the cursor is ended at once; next then
    // returns false and it stays ended.
    SqliteDataset empty = db.query("select x from e");
    ASSERT_TRUE(empty.isOpen());
    EXPECT_TRUE(empty.isEnd());
    EXPECT_FALSE(empty.next());
    EXPECT_TRUE(empty.isEnd());
}

TEST_F(SqliteDBTest, ReadTextGivesEveryStorageClassAsText) {
    // U+1F600 is stored as four UTF-8 bytes and takes four in the program's text too; a
    // supplementary character stored as two three-byte surrogate halves is malformed.
    test::runSql(file, "create table t(ID integer, parent_path, n, r real, b blob, s, m);"
                       "insert into t values(0, '\\文档\\', null, 2.5, x'41420043', "
                       "'a\xF0\x9F\x98\x80', cast(x'61EDA0BDEDB880' as text));"
                       "insert into t values(-12, 'x', 'y', 1e300, x'', '', '');");
    ASSERT_TRUE(db.open(programFile, false));
    // Descending ID puts the row with ID 0 first and the row with -12 second.
    SqliteDataset cursor = db.query("select * from t order by ID desc");
    ASSERT_TRUE(cursor.isOpen());
    EXPECT_EQ(cursor.readText("ID"), "") << "before the first row";
    ASSERT_TRUE(cursor.next());
    struct Case {
        const char* column;
        std::string text;
    };
    // Column names match in any case. NULL, an unknown column, an empty name and a text that is
    // not valid UTF-8 all give the empty string, while integers, reals and blobs come out as text.
    const Case firstRow[] = {{"ID", "0"},
                             {"id", "0"},
                             {"PARENT_PATH", gb18030("\\文档\\")},
                             {"n", ""},
                             {"r", "2.5"},
                             {"b", "AB"},
                             {"s", gb18030("a😀")},
                             {"m", ""},
                             {"missing", ""},
                             {"", ""}};
    for (const auto& c : firstRow) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(cursor.readText(c.column), c.text);
    }
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.readText("id"), "-12");
    // The real 1e300 reads in exponent form, unlike 2.5 above, and an empty blob reads as the
    // empty string.
    EXPECT_EQ(cursor.readText("r"), "1.0e+300");
    EXPECT_EQ(cursor.readText("b"), "");
}

TEST_F(SqliteDBTest, ExecuteRunsEveryStatementAndKeepsThoseBeforeAFailure) {
    ASSERT_TRUE(db.open(programFile, true));
    // An empty statement text counts as a failure.
    EXPECT_FALSE(db.execute(""));
    EXPECT_TRUE(db.execute("create table t(x); insert into t values(1)"));
    EXPECT_EQ(db.errorText(), "") << "not an error";
    // The first insert stays although the second fails, so the count below is the earlier 1 plus
    // this one, 2.
    EXPECT_FALSE(db.execute("insert into t values(2); insert into missing values(3)"));
    EXPECT_EQ(db.errorText(), "no such table: missing");
    SqliteDataset cursor = db.query("select count(*) as n from t");
    ASSERT_TRUE(cursor.isOpen());
    cursor.next();
    EXPECT_EQ(cursor.readText("n"), "2");
    // Statement text goes in as GB18030, and a lone 0xFF byte can't be converted, so nothing runs.
    EXPECT_FALSE(db.execute("insert into t values('\xFF')")) << "not valid GB18030: nothing runs";
}

TEST_F(SqliteDBTest, ErrorTextIsCutAt199Bytes) {
    ASSERT_TRUE(db.open(programFile, true));
    const std::string longName(300, 'q');
    EXPECT_FALSE(db.execute("select * from " + longName));
    // The message is the 15 bytes of "no such table: " plus 300 of the name, 315 in all, and
    // errorText keeps the first 199.
    const std::string expected = ("no such table: " + longName).substr(0, 199);
    EXPECT_EQ(db.errorText(), expected);

    // A cut inside a multi-byte character leaves nothing that converts.
    const std::string chinese = "no such table: " + std::string(183, 'q') + "表表";
    // substr(15) drops the 15-byte prefix to leave the table name. In the message, 15 + 183 = 198
    // bytes come before the first 表, which takes two bytes in GB18030, so the 199-byte cut keeps
    // half of it.
    EXPECT_FALSE(db.execute(gb18030("select * from " + chinese.substr(15))));
    EXPECT_EQ(db.errorText(), "");
}

TEST_F(SqliteDBTest, ClosingWithAnOpenCursorReportsBusyAndStillLetsGo) {
    test::runSql(file, "create table t(x); insert into t values(1),(2)");
    ASSERT_TRUE(db.open(programFile, false));
    SqliteDataset cursor = db.query("select x from t");
    ASSERT_TRUE(cursor.isOpen());
    // A cursor is still open on the connection, so close returns false, yet isOpen turns false at
    // once and a second close succeeds.
    EXPECT_FALSE(db.close());
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.close());
    // The cursor still walks its rows; the connection goes when the cursor closes.
    cursor.next();
    EXPECT_EQ(cursor.readText("x"), "1");
    cursor.close();
    // Once the cursor closes, nothing is left open: neither execute nor query works.
    EXPECT_FALSE(db.execute("select 1"));
    EXPECT_EQ(db.query("select 1").isOpen(), false);
}

TEST_F(SqliteDBTest, AFailedStepEndsTheWalkInsteadOfStartingOver) {
    // abs() of the smallest integer overflows: the third row's step fails.
    test::runSql(file,
                 "create table t(id integer primary key, v); insert into t values(1, 1), (2, 2), "
                 "(3, -9223372036854775808), (4, 4)");
    ASSERT_TRUE(db.open(programFile, false));
    // Rows are walked in id order, so the overflow comes at the third step.
    SqliteDataset cursor = db.query("select abs(v) as v from t order by id");
    ASSERT_TRUE(cursor.isOpen());
    std::vector<std::string> read;
    bool failed = false;
    cursor.next();
    while (!cursor.isEnd()) {
        read.push_back(cursor.readText("v"));
        // A failed step is told apart from the end: next returns false while isEnd stays false,
        // whereas at a real end isEnd is true.
        if (!cursor.next() && !cursor.isEnd()) {
            failed = true;
            break;
        }
        // Stops a cursor that rewinds after a failure from reading 1 and 2 again without end.
        ASSERT_LT(read.size(), 10u) << "the walk started over";
    }
    EXPECT_TRUE(failed);
    // Only the rows before the failing one were read, and errorText gives the message of the
    // failed step.
    EXPECT_EQ(read, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(db.errorText(), "integer overflow");
}

} // namespace
} // namespace lindquay

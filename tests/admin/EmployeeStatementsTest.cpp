/*
 * Checks the SQL text builders for employee and password changes: the exact text for plain fields,
 * which texts count as plain numbers, and refusals for number fields that are not. Against a real
 * SQLite file, it also checks that hostile text fields stay inside their quoted literals.
 * Statements are built in GB18030 and turned into UTF-8 both for comparing and for SQLite.
 */
#include "admin/EmployeeStatements.h"

#include "SqlFile.h"
#include "TempFolder.h"
#include "text/Encoding.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace lindquay {
namespace {

// Folds either alternative of a Statement into one UTF-8 string, a Refusal becoming "refused: "
// plus its reason, so both outcomes compare with one EXPECT_EQ.
std::string statementOf(const Statement& statement) {
    const auto* text = std::get_if<std::string>(&statement);
    return text != nullptr ? gb18030ToUtf8Lossy(*text)
                           : "refused: " + gb18030ToUtf8Lossy(std::get<Refusal>(statement).reason);
}

// Number fields go in without gb18030 because they are ASCII, which GB18030 keeps as is; only
// praise varies, so a non-number can be pushed through the 好评 slot.
EmployeeFields fieldsOf(const std::string& name, const std::string& praise = "0") {
    return {gb18030(name),
            gb18030("男"),
            gb18030("经理"),
            gb18030("Image\\" + name + ".jpg"),
            praise,
            "0",
            "0",
            gb18030("暂无介绍")};
}

TEST(EmployeeStatementsTest, InsertJoinsItsPiecesExactly) {
    EXPECT_EQ(statementOf(employeeInsertStatement(fieldsOf("张三"))),
              "insert into 员工 (姓名,性别,职务,图片,好评,差评,一般,简介) "
              "values('张三','男','经理','Image\\张三.jpg',0,0,0,'暂无介绍')");
    // Text fields are quoted and numbers and the ID are inserted bare, so praise "12" becomes
    // 好评=12 and ID "3" becomes where ID=3.
    EXPECT_EQ(statementOf(employeeUpdateStatement(fieldsOf("李四", "12"), "3")),
              "update 员工 set 姓名='李四',性别='男',职务='经理',图片='Image\\李四.jpg',好评=12,"
              "差评=0,一般=0,简介='暂无介绍' where ID=3");
    EXPECT_EQ(statementOf(employeeDeleteStatement("7")), "delete from 员工 where ID=7");
    // The single quote in the new password is doubled to '', which keeps it inside the SQL
    // literal.
    EXPECT_EQ(statementOf(passwordUpdateStatement(gb18030("新'密码"))),
              "update 系统 set 管理密码='新''密码' where ID=1");
}

TEST(EmployeeStatementsTest, NumbersMustBePlainAndEmptyOnesAreLeftForSqlite) {
    struct Case {
        std::string text;
        bool plain;
    };
    // As the cases show, a plain number is an optional minus and ASCII digits, optionally followed
    // by a dot and more digits. "-", "1.", ".5", blanks, hex, exponents and the full-width digit
    // all fail, and so does the empty text.
    const Case cases[] = {
        {"0", true},         {"12", true},          {"-3", true},    {"4.5", true},  {"", false},
        {"1 or 1=1", false}, {"0,姓名='x'", false}, {"1;", false},   {"-", false},   {"1.", false},
        {".5", false},       {" 1", false},         {"0x10", false}, {"1e3", false}, {"１", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isPlainNumber(gb18030(c.text)), c.plain);
    }
    // An empty ID is not plain, yet it is not refused: the text ends in "ID=" and SQLite rejects
    // it later.
    EXPECT_EQ(statementOf(employeeDeleteStatement("")), "delete from 员工 where ID=");
    EXPECT_EQ(statementOf(employeeDeleteStatement("1 or 1=1")), "refused: ID只能填写数字");
    // The refusal names the field that failed, so a bad praise value reports 好评 and a bad ID
    // reports ID.
    EXPECT_EQ(statementOf(employeeUpdateStatement(fieldsOf("x", "0,姓名='x'"), "1")),
              "refused: 好评只能填写数字");
    EXPECT_EQ(statementOf(employeeUpdateStatement(fieldsOf("x"), "2 or 1=1")),
              "refused: ID只能填写数字");
}

// Every text a user may type leaves exactly one statement that changes the named record only.
TEST(EmployeeStatementsTest, HostileTextsChangeOnlyTheNamedRecord) {
    test::TempFolder folder;
    const std::string file = folder.hostPath("cache.db");
    const char* hostile[] = {"a'b",        "x'; drop table 员工; --", "'",   "''",    "1 or 1=1",
                             "0,姓名='x'", "');delete from 员工;--",  "\\'", "張'\"`"};
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        // The file is removed so each round starts from a fresh table holding rows 1 to 3.
        std::remove(file.c_str());
        test::runSql(file,
                     "create table 员工 (ID integer primary key, 姓名, 性别, 职务, 图片, 好评, "
                     "差评, 一般, 简介); insert into 员工 (姓名) values ('甲'), ('乙'), ('丙')");
        EmployeeFields fields{gb18030(text), gb18030(text), gb18030(text), gb18030(text),
                              "1",           "2",           "3",           gb18030(text)};
        for (const Statement& statement :
             {employeeUpdateStatement(fields, "2"), employeeInsertStatement(fields)}) {
            // value() requires every hostile text to convert back to UTF-8 without loss.
            const std::string utf8 = gb18030ToUtf8(std::get<std::string>(statement)).value();
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            sqlite3_stmt* prepared = nullptr;
            const char* tail = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, utf8.c_str(), -1, &prepared, &tail), SQLITE_OK)
                << utf8;
            // An empty tail means prepare used the whole text, so nothing after a quote or
            // semicolon formed a second statement.
            EXPECT_STREQ(tail, "") << "one statement only";
            EXPECT_EQ(sqlite3_step(prepared), SQLITE_DONE);
            sqlite3_finalize(prepared);
            sqlite3_close(db);
        }
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "select ID, 姓名, 简介 from 员工 order by ID", -1, &rows, nullptr);
        std::vector<std::string> seen;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            seen.push_back(std::to_string(sqlite3_column_int(rows, 0)) + ":" +
                           reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
            // Rows 2 (updated) and 4 (inserted) must hold the hostile text byte for byte in 简介 as
            // well; rows 1 and 3 were never written.
            if (sqlite3_column_int(rows, 0) != 1 && sqlite3_column_int(rows, 0) != 3) {
                EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)), text);
            }
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        // Exactly four rows must exist: the update touched only ID 2, and the insert added ID 4.
        EXPECT_EQ(seen, (std::vector<std::string>{"1:甲", std::string("2:") + text, "3:丙",
                                                  std::string("4:") + text}));
    }
}

} // namespace
} // namespace lindquay

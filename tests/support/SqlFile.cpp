/*
 * Test helpers that open the SQLite database at a host path on each call: one executes an SQL
 * script and fails the test on error, the other returns the first column of the first result row
 * as text.
 */
#include "SqlFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace lindquay::test {

void runSql(const std::string& hostPath, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(hostPath.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string firstValue(const std::string& hostPath, const std::string& sql) {
    std::string value;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Any failure, an empty result or a NULL first column yields an empty string; finalize and
    // close accept null handles.
    if (sqlite3_open(hostPath.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

} // namespace lindquay::test

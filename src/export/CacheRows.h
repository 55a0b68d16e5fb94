#pragma once

#include "export/CacheCell.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace lindquay {

// The raw values of one row of cache_file.
struct CacheRow {
    CacheCell id;
    CacheCell parentPath;
    CacheCell name;
    CacheCell size;
    CacheCell modified; // server_mtime; NULL when the table has no such column
    CacheCell isDir;    // isdir; NULL when the table has no such column
};

// True for a folder's row, by the rule the list and the mirror follow (isFolderEntry): its
// isdir, or where that says nothing its file_size of exactly "0".
bool isFolderRow(const CacheRow& row);

// The rows of table cache_file in the order of their ID, read one at a time from a database
// opened read-only: the file is never created nor changed, and no more than one row is held.
// Not for use across threads.
class CacheRows {
public:
    enum class Problem {
        kNone,
        kCannotOpen, // no such file, no database, locked, unreadable
        kNoTable,    // no table (or view) cache_file
        kNoColumn,   // cache_file lacks ID, parent_path, server_filename or file_size
        kReadFailed, // a row could not be read: the rows stop there
    };
    enum class Step { kRow, kEnd, kFailed };

    CacheRows() = default;
    ~CacheRows() = default;
    CacheRows(const CacheRows&) = delete;
    CacheRows& operator=(const CacheRows&) = delete;

    // Opens the database at a host path (UTF-8) and prepares the walk; false with problem()
    // and detail() set when it can't.
    bool open(const std::string& hostPath);
    // How many rows the table holds now; nothing (problem() set) when it can't be counted.
    std::optional<long long> count();
    // Moves to the next row: kFailed (problem() set) when the database gives an error, and the
    // walk must end there.
    Step next();
    // The current row, valid until the next call of next().
    const CacheRow& row() const { return m_row; }

    Problem problem() const { return m_problem; }
    // What SQLite said, or the missing column's name.
    const std::string& detail() const { return m_detail; }

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    bool fail(Problem problem, std::string detail);
    bool prepareWalk();
    CacheCell cellAt(int column, std::array<char, 24>& integerText) const;

    std::unique_ptr<sqlite3, Closer> m_connection;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
    CacheRow m_row;
    std::array<std::array<char, 24>, 6> m_integerTexts{};
    Problem m_problem = Problem::kNone;
    std::string m_detail;
};

// Why the rows could not be opened, in one line for the user (Chinese, then English).
std::string openingProblemText(const CacheRows& rows, const std::string& database);

} // namespace lindquay

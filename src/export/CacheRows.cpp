#include "export/CacheRows.h"

#include "db/CacheRules.h"

#include <charconv>
#include <optional>
#include <sqlite3.h>
#include <string_view>

namespace lindquay {
namespace {

// A client that writes its cache holds the lock for a moment; a lock held longer is reported.
constexpr int kLockWaitMilliseconds = 1000;

std::string quotedName(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

} // namespace

bool isFolderRow(const CacheRow& row) {
    return isFolderEntry(row.isDir.text, row.size.text);
}

void CacheRows::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void CacheRows::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

bool CacheRows::fail(Problem problem, std::string detail) {
    m_problem = problem;
    m_detail = std::move(detail);
    m_statement.reset();
    return false;
}

bool CacheRows::open(const std::string& hostPath) {
    m_statement.reset();
    m_connection.reset();
    m_problem = Problem::kNone;
    m_detail.clear();
    // Without SQLITE_OPEN_CREATE a missing file stays missing; read-only, nothing is changed.
    // A relative name that starts with "file:" would be read as a URI where SQLite is built to
    // read them; in the folder's own name it is a name.
    const std::string name = hostPath.starts_with("file:") ? "./" + hostPath : hostPath;
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &connection,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    m_connection.reset(connection); // owned before the check, so that a failed open closes it
    if (rc != SQLITE_OK) {
        return fail(Problem::kCannotOpen,
                    connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(rc));
    }
    sqlite3_busy_timeout(connection, kLockWaitMilliseconds);
    return prepareWalk();
}

// The walk reads the four columns it needs (and server_mtime and isdir where the table has
// them) by the names the table gives them: SQL names are matched without regard to ASCII case,
// the first one found counts, as the list does.
bool CacheRows::prepareWalk() {
    sqlite3* connection = m_connection.get();
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(connection, "select * from cache_file", -1, &probe, nullptr);
    const std::unique_ptr<sqlite3_stmt, Finalizer> probeOwner(probe);
    if (rc != SQLITE_OK) {
        std::string message = sqlite3_errmsg(connection);
        // The schema is looked at once more to tell a missing table from a file that can't be
        // read at all (no database, locked, which gives another code).
        sqlite3_stmt* lookup = nullptr;
        if (rc == SQLITE_ERROR) {
            sqlite3_prepare_v2(connection,
                               "select 1 from sqlite_master where type in ('table', 'view') "
                               "and name = 'cache_file' collate nocase",
                               -1, &lookup, nullptr);
        }
        const std::unique_ptr<sqlite3_stmt, Finalizer> lookupOwner(lookup);
        const bool tableMissing = lookup != nullptr && sqlite3_step(lookup) == SQLITE_DONE;
        return fail(tableMissing ? Problem::kNoTable : Problem::kCannotOpen, std::move(message));
    }
    const auto columnNamed = [&](const char* wanted) -> std::optional<std::string> {
        for (int i = 0; i < sqlite3_column_count(probe); ++i) {
            const char* name = sqlite3_column_name(probe, i);
            if (name != nullptr && sqlite3_stricmp(name, wanted) == 0) {
                return quotedName(name);
            }
        }
        return std::nullopt;
    };
    std::string query = "select ";
    for (const char* required : {"ID", "parent_path", "server_filename", "file_size"}) {
        const std::optional<std::string> column = columnNamed(required);
        if (!column) {
            return fail(Problem::kNoColumn, required);
        }
        query += *column + ", ";
    }
    query += columnNamed("server_mtime").value_or("NULL") + ", ";
    query += columnNamed("isdir").value_or("NULL") + " from cache_file order by ID Asc";
    sqlite3_stmt* walk = nullptr;
    const int walkRc = sqlite3_prepare_v2(connection, query.c_str(), -1, &walk, nullptr);
    m_statement.reset(walk);
    if (walkRc != SQLITE_OK) {
        return fail(Problem::kCannotOpen, sqlite3_errmsg(connection));
    }
    return true;
}

std::optional<long long> CacheRows::count() {
    if (!m_connection) {
        return std::nullopt;
    }
    // One read transaction for the count and the walk after it: both see the same rows, even
    // while the drive's client writes its cache.
    sqlite3_exec(m_connection.get(), "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* counting = nullptr;
    sqlite3_prepare_v2(m_connection.get(), "select count(*) from cache_file", -1, &counting,
                       nullptr);
    const std::unique_ptr<sqlite3_stmt, Finalizer> owner(counting);
    if (counting == nullptr || sqlite3_step(counting) != SQLITE_ROW) {
        fail(Problem::kReadFailed, sqlite3_errmsg(m_connection.get()));
        return std::nullopt;
    }
    return sqlite3_column_int64(counting, 0);
}

CacheRows::Step CacheRows::next() {
    // A statement stepped past its end starts over: the walk ends for good instead.
    if (!m_statement) {
        return m_problem == Problem::kNone ? Step::kEnd : Step::kFailed;
    }
    const int rc = sqlite3_step(m_statement.get());
    if (rc == SQLITE_ROW) {
        m_row.id = cellAt(0, m_integerTexts[0]);
        m_row.parentPath = cellAt(1, m_integerTexts[1]);
        m_row.name = cellAt(2, m_integerTexts[2]);
        m_row.size = cellAt(3, m_integerTexts[3]);
        m_row.modified = cellAt(4, m_integerTexts[4]);
        m_row.isDir = cellAt(5, m_integerTexts[5]);
        return Step::kRow;
    }
    if (rc == SQLITE_DONE) {
        m_statement.reset();
        return Step::kEnd;
    }
    fail(Problem::kReadFailed, sqlite3_errmsg(m_connection.get()));
    return Step::kFailed;
}

// The type is asked first: asking for the text of a number converts the value in place. An
// integer's text is written here rather than by SQLite, which would allocate for each one.
CacheCell CacheRows::cellAt(int column, std::array<char, 24>& integerText) const {
    sqlite3_stmt* statement = m_statement.get();
    CacheCell cell;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return cell;
    case SQLITE_INTEGER: {
        cell.type = CacheCell::Type::kInteger;
        cell.integer = sqlite3_column_int64(statement, column);
        const auto written = std::to_chars(integerText.data(),
                                           integerText.data() + integerText.size(), cell.integer);
        cell.text = std::string_view(integerText.data(),
                                     static_cast<std::size_t>(written.ptr - integerText.data()));
        return cell;
    }
    case SQLITE_FLOAT:
        cell.type = CacheCell::Type::kReal;
        cell.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_BLOB:
        cell.type = CacheCell::Type::kBlob;
        break;
    default:
        cell.type = CacheCell::Type::kText;
        break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text != nullptr) {
        cell.text = std::string_view(
            text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    return cell;
}

std::string openingProblemText(const CacheRows& rows, const std::string& database) {
    switch (rows.problem()) {
    case CacheRows::Problem::kNoTable:
        return "数据库中没有 cache_file 表 (the database has no table cache_file): " + database;
    case CacheRows::Problem::kNoColumn:
        return "cache_file 表没有 " + rows.detail() + " 列 (table cache_file has no column " +
               rows.detail() + "): " + database;
    default:
        return "数据库打不开 (cannot open the database) " + database + ": " + rows.detail();
    }
}

} // namespace lindquay

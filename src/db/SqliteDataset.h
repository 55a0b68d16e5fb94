#pragma once

#include "db/ConnectionTurns.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_mutex;
struct sqlite3_stmt;

namespace lindquay {

// A cursor over the rows of one query, made by SqliteDB::query. It never closes the
// connection it belongs to. One thread at a time uses a cursor; the file list's load walks its
// cursor on a worker while the main thread may run other statements on the same connection.
//
// Readers walk it as: isOpen (false: nothing to read); next; while !isEnd: readText..., next.
// When next answers false without isEnd, a step failed and the walk must end there: a further
// step would start the statement over from its first row.
class SqliteDataset {
public:
    SqliteDataset() = default;
    ~SqliteDataset() { close(); }
    SqliteDataset(const SqliteDataset&) = delete;
    SqliteDataset& operator=(const SqliteDataset&) = delete;
    SqliteDataset(SqliteDataset&&) noexcept = default;
    SqliteDataset& operator=(SqliteDataset&&) noexcept = default;

    // Runs the statement once and rewinds it: true when it runs (with rows or without).
    bool isOpen();
    // Steps to the next row; true when a row is there.
    bool next();
    // True while untested, then whether the rows are exhausted.
    bool isEnd() const { return !m_tested || m_atEnd; }
    // The current row's value of the first column with that name (ASCII case ignored), as
    // text; empty for NULL, an unknown column, no current row or a value that does not convert.
    std::string readText(std::string_view columnName);
    // Finalizes the statement and empties the cursor.
    bool close();

    // Keeps the connection to the calling thread until it goes: another thread's calls on the
    // connection wait meanwhile (closing it included), so a batch of steps costs one lock, and
    // a failed step's message is still its own when errorText reads it. A hold is taken only
    // while no other thread's call waits; one that comes later is to be let in by ending the
    // hold at the next row (callWaiting). Without a statement it holds nothing.
    class Hold {
    public:
        Hold(sqlite3_mutex* mutex, ConnectionTurns* turns);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        sqlite3_mutex* m_mutex;
    };
    [[nodiscard]] Hold hold() const;
    // The holder: another thread waits to make a call on the connection.
    bool callWaiting() const { return m_turns != nullptr && m_turns->callWaiting(); }

    // The index of the first column with that name (ASCII case ignored); -1 when there is none.
    int columnIndex(std::string_view columnName);
    // The current row's value at a column index as SQLite's UTF-8, whole (zero bytes included),
    // valid until the next step; empty for NULL, no such column or no current row.
    std::string_view readUtf8(int column);
    // The current row's value at a column index where SQLite holds it as an integer, whose
    // text is its decimal digits: read so, it needs no conversion to text. False for any other
    // type, no such column or no current row.
    bool readInteger(int column, std::int64_t& value);
    // SQLite's message for the last failure on the cursor's connection, as SqliteDB::errorText.
    // The cursor keeps the connection it was made on, also after SqliteDB::close.
    std::string errorText() const;

private:
    friend class SqliteDB;
    SqliteDataset(sqlite3* connection, sqlite3_stmt* statement,
                  std::shared_ptr<ConnectionTurns> turns);

    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    bool isPrepared() const { return m_connection != nullptr && m_statement != nullptr; }
    // The current row's value of the named column as SQLite's UTF-8, whole (zero bytes
    // included); nullopt where readText gives an empty text before converting.
    std::optional<std::string_view> rawText(std::string_view columnName);

    sqlite3* m_connection = nullptr;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
    std::shared_ptr<ConnectionTurns> m_turns;
    bool m_tested = false;
    bool m_atEnd = false;
    bool m_onRow = false;
    // Column lookups by the caller's name; a walk reads the same few columns on every row.
    std::vector<std::pair<std::string, int>> m_columnCache;
};

} // namespace lindquay

/*
 * Implements the cursor over one prepared statement. Each call on the connection registers a
 * ConnectionTurns::Call, so a thread holding the connection on another thread lets it in at its
 * next row. isOpen makes a test run that sets m_tested, and from then on next can tell the end of
 * the rows from a failed step. m_onRow guards every read of a value. A Hold takes SQLite's
 * connection mutex for a batch and marks its thread as holding, so the calls it makes inside do
 * not count as waiting.
 */
#include "db/SqliteDataset.h"

#include "db/SqliteErrorText.h"
#include "text/Encoding.h"

#include <sqlite3.h>

namespace lindquay {

void SqliteDataset::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteDataset::SqliteDataset(sqlite3* connection, sqlite3_stmt* statement,
                             std::shared_ptr<ConnectionTurns> turns)
    : m_connection(connection), m_statement(statement), m_turns(std::move(turns)) {}

bool SqliteDataset::isOpen() {
    const ConnectionTurns::Call call(m_turns.get());
    if (!isPrepared()) {
        return false;
    }
    // The test step and the reset after it leave next to start at the first row. An empty result
    // sets m_atEnd now.
    sqlite3_reset(m_statement.get());
    const int rc = sqlite3_step(m_statement.get());
    m_atEnd = rc != SQLITE_ROW;
    sqlite3_reset(m_statement.get());
    m_onRow = false;
    m_tested = true;
    m_columnCache.clear();
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool SqliteDataset::next() {
    const ConnectionTurns::Call call(m_turns.get());
    if (!isPrepared()) {
        return false;
    }
    const int rc = sqlite3_step(m_statement.get());
    // Before isOpen, m_atEnd is never set, so isEnd stays true. After it, only SQLITE_DONE sets
    // it. A step error leaves it false, and next then answers false without isEnd, which ListLoad
    // records as stepFailed.
    if (m_tested) {
        m_atEnd = rc == SQLITE_DONE;
    }
    m_onRow = rc == SQLITE_ROW;
    return m_onRow;
}

int SqliteDataset::columnIndex(std::string_view columnName) {
    const ConnectionTurns::Call call(m_turns.get());
    // Cached by the caller's exact text. A name that was not found is cached too, as -1.
    for (const auto& [name, index] : m_columnCache) {
        if (name == columnName) {
            return index;
        }
    }
    int found = -1;
    if (const std::optional<std::string> utf8 = gb18030ToUtf8(columnName)) {
        const int count = sqlite3_column_count(m_statement.get());
        // The loop stops at the first match, so of two columns with the same name the earlier one
        // wins.
        for (int i = 0; i < count && found < 0; ++i) {
            const char* name = sqlite3_column_name(m_statement.get(), i);
            if (name != nullptr && sqlite3_stricmp(name, utf8->c_str()) == 0) {
                found = i;
            }
        }
    }
    m_columnCache.emplace_back(columnName, found);
    return found;
}

std::optional<std::string_view> SqliteDataset::rawText(std::string_view columnName) {
    const ConnectionTurns::Call call(m_turns.get());
    if (!isPrepared() || columnName.empty() || !m_onRow) {
        return std::nullopt;
    }
    const int index = columnIndex(columnName);
    if (index < 0) {
        return std::nullopt;
    }
    // The text is taken before its byte count, the order SQLite needs so that the count measures
    // the converted text.
    const auto* value =
        reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), index));
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string_view(
        value, static_cast<std::size_t>(sqlite3_column_bytes(m_statement.get(), index)));
}

std::string SqliteDataset::readText(std::string_view columnName) {
    const std::optional<std::string_view> value = rawText(columnName);
    if (!value) {
        return {};
    }
    // A zero byte ends the text, as it would for a C string.
    return utf8ToGb18030(value->substr(0, value->find('\0'))).value_or(std::string());
}

bool SqliteDataset::close() {
    const ConnectionTurns::Call call(m_turns.get());
    // Finalizes the statement only; the connection is dropped without closing it.
    m_statement.reset();
    m_connection = nullptr;
    m_tested = false;
    m_atEnd = false;
    m_onRow = false;
    m_columnCache.clear();
    return true;
}

SqliteDataset::Hold::Hold(sqlite3_mutex* mutex, ConnectionTurns* turns) : m_mutex(mutex) {
    if (turns != nullptr) {
        // Waits for other threads' pending calls to finish before locking. A hold is taken only
        // once none waits.
        turns->waitForCalls();
    }
    // A null mutex (no connection) is a no-op for SQLite.
    sqlite3_mutex_enter(m_mutex);
    // Set after locking, so the holder's own Calls count for nothing. Otherwise they would raise
    // m_waiting, and callWaiting would end every batch after one row.
    ConnectionTurns::setHolding(true);
}

SqliteDataset::Hold::~Hold() {
    ConnectionTurns::setHolding(false);
    sqlite3_mutex_leave(m_mutex);
}

SqliteDataset::Hold SqliteDataset::hold() const {
    // Returned by value even though Hold cannot be copied, which C++17's guaranteed copy elision
    // allows.
    return Hold(m_connection != nullptr ? sqlite3_db_mutex(m_connection) : nullptr, m_turns.get());
}

std::string_view SqliteDataset::readUtf8(int column) {
    const ConnectionTurns::Call call(m_turns.get());
    if (!isPrepared() || !m_onRow || column < 0) {
        return {};
    }
    const auto* value =
        reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
    if (value == nullptr) {
        return {};
    }
    return {value, static_cast<std::size_t>(sqlite3_column_bytes(m_statement.get(), column))};
}

bool SqliteDataset::readInteger(int column, std::int64_t& value) {
    const ConnectionTurns::Call call(m_turns.get());
    if (!isPrepared() || !m_onRow || column < 0 ||
        sqlite3_column_type(m_statement.get(), column) != SQLITE_INTEGER) {
        return false;
    }
    value = sqlite3_column_int64(m_statement.get(), column);
    return true;
}

std::string SqliteDataset::errorText() const {
    // On the holding thread this Call counts for nothing, so inside a hold it reads the message of
    // its own failed step.
    const ConnectionTurns::Call call(m_turns.get());
    return sqliteErrorText(m_connection);
}

} // namespace lindquay

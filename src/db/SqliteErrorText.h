#pragma once

#include <string>

struct sqlite3;

namespace lindquay {

// SQLite's message for the last failure on the connection as a program text, at most 199
// bytes; empty when there is none or no connection.
std::string sqliteErrorText(sqlite3* connection);

} // namespace lindquay

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

class ListLoadGate;
class SqliteDB;
class UiPort;

// The file list: every entry of the cache database's table cache_file as a row of the main
// window's report list. Main thread only; the rows are read on workers (ListLoad).
class FileList {
public:
    using EndProgram = std::function<void(int exitCode)>;

    // `endProgram` ends the process and does not return in the program; a test's may return.
    // `rowsPerBatch` is how many rows are read under one hold of the connection and appended
    // to the list at once. Without `databasePath` (no run directory) the cache file counts as
    // missing.
    FileList(UiPort& ui, SqliteDB& database, std::optional<std::string> databasePath,
             EndProgram endProgram, std::size_t rowsPerBatch = 2048);

    // The click on 按钮4 and the menu command 刷新信息.
    void onReadButtonClicked();
    void onRefreshCommand();

    // Leaves the connection open; when the cache file cannot be opened it tells the user and
    // ends the program, answering false if ending returns.
    bool openCacheDatabase();
    // Rebuilds the list from cache_file and reports. Expects an open connection: without one
    // it reports that the records could not be opened. Returns once the load has ended and
    // been reported; events are passed on meanwhile, and a load started from one of them
    // fills the list before this one goes on appending what it has left.
    void loadFileList();

private:
    UiPort& m_ui;
    SqliteDB& m_database;
    std::optional<std::string> m_databasePath;
    EndProgram m_endProgram;
    std::size_t m_rowsPerBatch;
    // The loads under way, the latest last: a new one pauses the one before it.
    std::vector<ListLoadGate*> m_loadsUnderWay;
};

// The cache database's full name in the run directory.
std::string cacheDatabasePath(std::string_view runDirectory);

} // namespace lindquay

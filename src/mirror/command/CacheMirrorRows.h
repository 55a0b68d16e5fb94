#pragma once

#include "export/CacheRows.h"
#include "mirror/MirrorRows.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace lindquay {

// The rows of the cache as the mirror takes them, read from the database one after another in
// the order of their ID, as the window lists them: a row's texts become program texts the way
// the list's do, and the same rule says what it is. Each row's entry hash (entryHash) is kept
// by its number until its outcome is taken, for the record of what a run made: only the rows
// still under way are held. Rows are asked for in order, each once.
class CacheMirrorRows : public MirrorRows {
public:
    // With `dates`, each row carries server_mtime, and the folder rows are kept for their
    // times (folderTimes).
    CacheMirrorRows(CacheRows& rows, int count, bool dates);

    int count() const override { return m_count; }
    std::optional<MirrorRow> row(int index) const override;

    // The entry hash of the row numbered `number` (from 1), read and not yet taken; 0 for a row
    // that names no entry. Each is taken once.
    std::uint64_t takeEntryHash(int number);
    // Whether reading stopped on a database error before the last row.
    bool readFailed() const { return m_readFailed; }
    // How many rows were read.
    int rowsRead() const { return m_next; }

    // A folder row's entry and the time it gets.
    struct FolderTime {
        std::string below;
        std::int64_t seconds = 0;
    };
    const std::vector<FolderTime>& folderTimes() const { return m_folderTimes; }

    // The hashes of the folders on the way of the rows read (made for them when no row names
    // them), each once for a run of rows in one folder; sorted and each once when taken.
    std::vector<std::uint64_t> takeFoldersOnTheWay();

private:
    CacheRows& m_rows;
    int m_count;
    mutable int m_next = 0;
    mutable bool m_readFailed = false;
    mutable std::unordered_map<int, std::uint64_t> m_entryHashes;
    bool m_dates;
    // The entry's hash, the folders on its way noted on the way to it.
    std::uint64_t hashNotingFoldersOnTheWay(std::string_view utf8Path) const;

    mutable std::string m_utf8Path;
    mutable std::vector<std::uint64_t> m_wayOfLastRow; // its folders' hashes, the root's first
    mutable std::vector<std::uint64_t> m_foldersOnTheWay;
    mutable std::vector<FolderTime> m_folderTimes;
};

} // namespace lindquay

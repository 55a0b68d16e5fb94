#pragma once

#include "ui/ListRow.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

// Rows of cache_file as the cursor gave them, read on one thread and made into list rows on
// another: each row's cells (parent_path, server_filename, file_size, isdir) as SQLite's UTF-8,
// back to back in one buffer, so that a batch costs a few allocations however many rows it
// holds and the reader keeps the connection no longer than the copying takes.
class CacheRowBatch {
public:
    static constexpr std::size_t kCellsPerRow = 4;

    void clear();
    // The next cell, in row order; a NULL or missing value comes as an empty text.
    void addCell(std::string_view utf8);
    // The next cell as the decimal digits of an integer.
    void addNumber(std::int64_t number);
    std::size_t rowCount() const { return m_cellEnds.size() / kCellsPerRow; }
    // The bytes its cells hold.
    std::size_t byteCount() const { return m_bytes.size(); }

    // The rows as the list shows them, in program texts, into `rows` (resized to the batch's
    // rows, its texts keeping their room, so that a load allocates nothing per row); their
    // number cells are left as they were. A text that is not well-formed UTF-8 keeps what
    // could be read and marks each broken sequence and each zero byte (kUnreadableByte), so
    // that it is told from an empty or a shorter text: the mirror never takes it for another
    // name.
    void toListRows(std::vector<ListRow>& rows) const;

private:
    std::string_view cell(std::size_t index) const;

    std::string m_bytes;
    std::vector<std::size_t> m_cellEnds;
};

} // namespace lindquay

#pragma once

#include "ui/ListRow.h"
#include "ui/TextArena.h"

#include <memory>
#include <shared_mutex>
#include <span>
#include <string>
#include <vector>

namespace lindquay {

// The rows of the report list, behind a reader-writer lock so that mirror workers read cells
// from their own threads while the main thread clears and fills the list. Readers get copies;
// a row or column that does not exist reads as an empty text. A cell ends at its first zero
// byte, as a cell of a Windows list view does.
//
// Rows are kept compact, for lists of ten million entries: a row is eight bytes plus its name
// and size texts in shared blocks; parent paths are kept once however many rows share them;
// the row number is not kept at all while it is the row's index plus one, as the file list
// writes it; the hidden isdir cell takes two bits of the eight bytes, and keeps "0" and "1"
// only (any other text reads back empty). Cells written later are kept apart.
class RowStore {
public:
    // The names, sizes and parent paths take at most `textCapacity` bytes (see TextArena); the
    // full capacity unless a test needs a store that fills quickly.
    explicit RowStore(std::size_t textCapacity = TextArena::kFullCapacity);
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    int rowCount() const;
    std::string cellText(int row, int column) const;
    // Every cell of the row under one lock; empty cells for a row that does not exist.
    ListRow row(int row) const;

    // Main thread only (the writer).
    // Empties the list at once; the old rows are freed on a thread of their own when there are
    // many, so that neither readers nor the window wait for it.
    void clear();
    // Appends the rows in order after those already there, until one no longer fits (the
    // texts reached the store's capacity), and answers how many it took: all of them, or the
    // rows before the first that did not fit, none when the store was already full. Rows not
    // taken are dropped. The first row taken has the index that rowCount() gave before. Any
    // thread; one writer at a time keeps the order of the rows.
    int append(std::span<const ListRow> rows);
    // False when the row or the column does not exist. Only the shown columns are written: the
    // hidden isdir cell comes with its row.
    bool setCellText(int row, int column, std::string_view text);

    // The bytes the rows take, for measurements.
    std::size_t bytesHeld() const;

private:
    struct Rows;

    std::size_t m_textCapacity = TextArena::kFullCapacity;
    mutable std::shared_mutex m_mutex;
    std::unique_ptr<Rows> m_rows;
};

} // namespace lindquay

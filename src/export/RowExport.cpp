/*
 * Reads the cache rows one at a time, repairs their unreadable texts, formats each through a
 * RowWriter into a block kept in memory, and writes that block out when it reaches 1 MiB and once
 * more at the end. The tally grows row by row, and the stop callback is asked between rows.
 */
#include "export/RowExport.h"

#include "export/CacheRows.h"
#include "export/ReadableText.h"
#include "export/RowWriter.h"

#include <array>
#include <string>

namespace lindquay {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr std::int64_t kRowsPerProgress = 1 << 16;

bool writeBlock(std::string& block, std::FILE* output) {
    const bool written = std::fwrite(block.data(), 1, block.size(), output) == block.size();
    block.clear();
    return written;
}

// Gives every text of the row its readable form; true when one of them needed repair. A
// number's text is its digits and always readable.
class RowRepair {
public:
    // Each text cell gets its own of the five scratch strings, so a later cell's repair keeps an
    // earlier cell's copy intact while the row is written; the next row reuses them.
    bool makeReadable(CacheRow& row) {
        bool repaired = false;
        std::size_t scratch = 0;
        for (CacheCell* cell : {&row.id, &row.parentPath, &row.name, &row.size, &row.modified}) {
            if (cell->type == CacheCell::Type::kNull || cell->type == CacheCell::Type::kInteger) {
                continue;
            }
            const ReadableText readable = readableUtf8(cell->text, m_scratch[scratch++]);
            cell->text = readable.text;
            repaired = repaired || readable.repaired;
        }
        return repaired;
    }

private:
    std::array<std::string, 5> m_scratch;
};

} // namespace

ExportEnd exportRows(CacheRows& rows, RowWriter& writer, std::FILE* output, ExportTally& tally,
                     const std::function<void(const ExportTally&)>& progress,
                     const std::function<bool()>& stopRequested) {
    const auto stopped = [&] { return stopRequested && stopRequested(); };
    std::string block;
    // Room for the row that takes the block past its size, as long as rows usually are.
    block.reserve(kBlockSize + (1 << 16));
    writer.writeHeader(block);
    RowRepair repair;
    // Stays kEnd when a stop comes before the first row, so a stop is not taken for a read
    // failure.
    CacheRows::Step step = CacheRows::Step::kEnd;
    while (!stopped() && (step = rows.next()) == CacheRows::Step::kRow) {
        CacheRow row = rows.row();
        const bool repaired = repair.makeReadable(row);
        if (writer.writeRow(row, block) == RowWriter::Written::kLeftOut) {
            ++tally.rowsLeftOut;
        } else {
            ++tally.rowsWritten;
            if (repaired) {
                ++tally.unreadableRows;
            }
        }
        // writeBlock empties the block even when the write fails, and the tally still counts the
        // rows of the failed block.
        if (block.size() >= kBlockSize && !writeBlock(block, output)) {
            return ExportEnd::kWriteFailed;
        }
        // Left-out rows count too: with 65536 rows per call, progress comes after rows 65536,
        // 131072 and so on.
        if (progress && (tally.rowsWritten + tally.rowsLeftOut) % kRowsPerProgress == 0) {
            progress(tally);
        }
    }
    // A read failure wins over a stop; a stop leaves the last block unwritten.
    if (step == CacheRows::Step::kFailed) {
        return ExportEnd::kReadFailed;
    }
    if (stopped()) {
        return ExportEnd::kStopped;
    }
    return writeBlock(block, output) ? ExportEnd::kComplete : ExportEnd::kWriteFailed;
}

} // namespace lindquay

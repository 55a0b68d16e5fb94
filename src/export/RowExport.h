#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

namespace lindquay {

class CacheRows;
class RowWriter;

// What an export wrote.
struct ExportTally {
    std::int64_t rowsWritten = 0;
    // Rows written with U+FFFD where a text of theirs could not be read.
    std::int64_t unreadableRows = 0;
    // Rows the format has no form for, not written.
    std::int64_t rowsLeftOut = 0;
};

enum class ExportEnd {
    kComplete,
    kReadFailed,  // the database gave an error (see CacheRows::problem()); the rows stop there
    kWriteFailed, // the output took not all that was written to it; errno says why
    kStopped,     // `stopRequested` answered true; what was written is incomplete
};

// Streams every row of `rows` through `writer` to `output`, header first. Only a block of the
// output is held at a time, whatever the number of rows. `progress`, when given, is called now
// and then with the tally so far. `stopRequested`, when given, is asked before each row and
// before the last block is written.
ExportEnd exportRows(CacheRows& rows, RowWriter& writer, std::FILE* output, ExportTally& tally,
                     const std::function<void(const ExportTally&)>& progress = {},
                     const std::function<bool()>& stopRequested = {});

} // namespace lindquay

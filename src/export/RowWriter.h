#pragma once

#include "export/CacheRows.h"

#include <string>

namespace lindquay {

// Writes the rows of cache_file in one format, appending to a text that its caller writes out.
// The rows given have readable texts (see ReadableText.h).
class RowWriter {
public:
    enum class Written { kWritten, kLeftOut };

    virtual ~RowWriter() = default;

    // What comes before the first row; nothing for a format without a header.
    virtual void writeHeader(std::string& out) = 0;
    // kLeftOut, with nothing appended, for a row the format has no form for.
    virtual Written writeRow(const CacheRow& row, std::string& out) = 0;
};

} // namespace lindquay

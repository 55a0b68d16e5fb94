#pragma once

#include "export/RowWriter.h"

namespace lindquay {

// The cache's own columns as RFC 4180 CSV with a header line:
// id,parent_path,server_filename,file_size,server_mtime,is_folder. Each value as the database
// reads as text (NULL and a missing server_mtime as an empty field); is_folder is 1 or 0.
class CsvWriter : public RowWriter {
public:
    void writeHeader(std::string& out) override;
    Written writeRow(const CacheRow& row, std::string& out) override;
};

} // namespace lindquay

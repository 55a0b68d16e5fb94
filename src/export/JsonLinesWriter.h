#pragma once

#include "export/RowWriter.h"

namespace lindquay {

// One JSON object a line with the fields of the CSV form: id, parent_path, server_filename,
// file_size, server_mtime, is_folder. An integer of the database is a number, NULL (and a
// missing server_mtime) null, every other value a string; is_folder is true or false.
class JsonLinesWriter : public RowWriter {
public:
    void writeHeader(std::string& out) override;
    Written writeRow(const CacheRow& row, std::string& out) override;
};

} // namespace lindquay

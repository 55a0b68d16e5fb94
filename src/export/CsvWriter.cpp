/*
 * Writes each cache row as one CSV line ended with CRLF, under a fixed header, with the fields in
 * the header's order.
 */
#include "export/CsvWriter.h"

#include "export/CsvField.h"

namespace lindquay {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

} // namespace

void CsvWriter::writeHeader(std::string& out) {
    out += "id,parent_path,server_filename,file_size,server_mtime,is_folder";
    out += kLineEnd;
}

RowWriter::Written CsvWriter::writeRow(const CacheRow& row, std::string& out) {
    // The five fields are the cells' own texts, so a NULL becomes an empty field. is_folder is not
    // read from a column but worked out by isFolderRow.
    for (const CacheCell* cell : {&row.id, &row.parentPath, &row.name, &row.size, &row.modified}) {
        appendCsvField(out, cell->text);
        out += ',';
    }
    out += isFolderRow(row) ? '1' : '0';
    out += kLineEnd;
    return Written::kWritten;
}

} // namespace lindquay

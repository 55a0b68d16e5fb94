/*
 * Writes each row as its path in the mirror followed by the line end, or leaves it out when that
 * path leaves the mirror or holds a line break.
 */
#include "export/PathListWriter.h"

namespace lindquay {

PathListWriter::PathListWriter(MirrorLocation mirror, std::string_view lineEnd)
    : m_mirror(std::move(mirror)), m_lineEnd(lineEnd) {}

void PathListWriter::writeHeader(std::string&) {}

RowWriter::Written PathListWriter::writeRow(const CacheRow& row, std::string& out) {
    const std::size_t start = out.size();
    if (!m_mirror.appendEntryPath(out, row.parentPath.text, row.name.text)) {
        return Written::kLeftOut;
    }
    // Only this row's text, from start on, is searched, since the earlier rows in out already end
    // in line breaks.
    if (out.find_first_of("\r\n", start) != std::string::npos) {
        out.resize(start);
        return Written::kLeftOut;
    }
    out += m_lineEnd;
    return Written::kWritten;
}

} // namespace lindquay

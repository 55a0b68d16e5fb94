/*
 * Writes each cache row as one EFU line: its path in the mirror, its size, its server_mtime twice
 * as a Windows file time, and its folder attribute. The header comes first, and every line ends
 * with CRLF. A row that appendEntryPath can't place in the mirror returns kLeftOut and adds
 * nothing to out.
 */
#include "export/EfuWriter.h"

#include "export/CsvField.h"
#include "export/WindowsFileTime.h"

#include <charconv>

namespace lindquay {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void appendInteger(std::string& out, std::int64_t value) {
    // 24 chars hold any int64 in decimal, which needs at most 19 digits and a sign.
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    out.append(digits, written.ptr);
}

// A size is a count of bytes that fits 64 bits: anything else in file_size leaves the field
// empty.
void appendSize(std::string& out, const CacheCell& size) {
    // An integer cell counts when it isn't negative. A text cell counts only when all of it parses
    // as an unsigned 64-bit number: "4096" counts, but "-1", "+1", "12kB" and "" do not. A real, a
    // blob or a NULL never counts.
    bool isCount = size.type == CacheCell::Type::kInteger && size.integer >= 0;
    if (size.type == CacheCell::Type::kText) {
        const std::string_view digits = size.text;
        std::uint64_t count = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), count);
        isCount = !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
    }
    if (isCount) {
        // The cell's own text is written rather than the parsed count, so a text such as "007"
        // keeps its leading zeros.
        out += size.text;
    }
}

} // namespace

EfuWriter::EfuWriter(MirrorLocation mirror) : m_mirror(std::move(mirror)) {}

void EfuWriter::writeHeader(std::string& out) {
    out += "Filename,Size,Date Modified,Date Created,Attributes";
    out += kLineEnd;
}

RowWriter::Written EfuWriter::writeRow(const CacheRow& row, std::string& out) {
    // m_path is reused from row to row and cleared first, because appendEntryPath appends to it.
    m_path.clear();
    if (!m_mirror.appendEntryPath(m_path, row.parentPath.text, row.name.text)) {
        return Written::kLeftOut;
    }
    appendCsvField(out, m_path);
    out += ',';
    appendSize(out, row.size);
    const std::optional<std::int64_t> time = windowsFileTime(row.modified);
    // Date Modified and Date Created get the same value. When windowsFileTime gives nothing, both
    // fields are empty, but their commas are still written, so every line keeps five columns.
    for (int date = 0; date < 2; ++date) {
        out += ',';
        if (time) {
            appendInteger(out, *time);
        }
    }
    out += isFolderRow(row) ? ",16" : ",0";
    out += kLineEnd;
    return Written::kWritten;
}

} // namespace lindquay

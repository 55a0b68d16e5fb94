#include "export/JsonLinesWriter.h"

#include <charconv>
#include <cmath>

namespace lindquay {
namespace {

// U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR in UTF-8 but for their last byte: valid
// in a JSON string, they end a line for readers that split lines the Unicode way.
constexpr std::string_view kLineOrParagraphSeparatorStart = "\xE2\x80";

bool isLineOrParagraphSeparator(std::string_view text, std::size_t at) {
    return text.substr(at, 2) == kLineOrParagraphSeparatorStart && at + 2 < text.size() &&
           (text[at + 2] == '\xA8' || text[at + 2] == '\xA9');
}

// A JSON string: the quote, the backslash, the control characters and the Unicode line and
// paragraph separators escaped, the rest of the UTF-8 as it stands.
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '"';
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xE2 && isLineOrParagraphSeparator(text, i)) {
            out.append(text, plainStart, i - plainStart);
            out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
            plainStart = i + 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(text, plainStart, i - plainStart);
        plainStart = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += kDigits[c >> 4];
            out += kDigits[c & 0xF];
            break;
        }
    }
    out.append(text, plainStart);
    out += '"';
}

void appendJsonValue(std::string& out, const CacheCell& cell) {
    switch (cell.type) {
    case CacheCell::Type::kNull:
        out += "null";
        break;
    case CacheCell::Type::kInteger:
        out += cell.text;
        break;
    case CacheCell::Type::kReal:
        // JSON has no Inf: it stays a text, as SQLite writes it.
        if (std::isfinite(cell.real)) {
            char digits[32];
            const auto written = std::to_chars(std::begin(digits), std::end(digits), cell.real);
            out.append(digits, written.ptr);
        } else {
            appendJsonString(out, cell.text);
        }
        break;
    default:
        appendJsonString(out, cell.text);
        break;
    }
}

} // namespace

void JsonLinesWriter::writeHeader(std::string&) {}

RowWriter::Written JsonLinesWriter::writeRow(const CacheRow& row, std::string& out) {
    out += "{\"id\":";
    appendJsonValue(out, row.id);
    out += ",\"parent_path\":";
    appendJsonValue(out, row.parentPath);
    out += ",\"server_filename\":";
    appendJsonValue(out, row.name);
    out += ",\"file_size\":";
    appendJsonValue(out, row.size);
    out += ",\"server_mtime\":";
    appendJsonValue(out, row.modified);
    out += isFolderRow(row) ? ",\"is_folder\":true}\n" : ",\"is_folder\":false}\n";
    return Written::kWritten;
}

} // namespace lindquay

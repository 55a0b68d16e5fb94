#include "export/JsonLinesWriter.h"

namespace lindquay {
namespace {

// A JSON string: the quote, the backslash and the control characters escaped, the rest of the
// UTF-8 as it stands.
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '"';
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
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

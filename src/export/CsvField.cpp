/*
 * Writes one CSV field, putting it in double quotes only when it holds a comma, a quote or a line
 * break, and then doubling each of its quotes.
 */
#include "export/CsvField.h"

#include <algorithm>

namespace lindquay {
namespace {

bool needsQuotes(std::string_view field) {
    return std::any_of(field.begin(), field.end(),
                       [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

} // namespace

void appendCsvField(std::string& out, std::string_view field) {
    if (!needsQuotes(field)) {
        out += field;
        return;
    }
    out += '"';
    // Each pass copies the text up to the next quote and writes that quote twice, so a"b becomes
    // "a""b". When no quote is left, find gives npos, which is clamped to the size so that the
    // rest is copied and the loop ends.
    for (std::size_t start = 0; start < field.size();) {
        const std::size_t quote = std::min(field.find('"', start), field.size());
        out += field.substr(start, quote - start);
        if (quote < field.size()) {
            out += "\"\"";
        }
        start = quote + 1;
    }
    out += '"';
}

} // namespace lindquay

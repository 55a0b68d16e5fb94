#pragma once

#include <optional>
#include <string_view>

namespace lindquay {

// The forms the file list is written in.
enum class ExportFormat {
    kEfu,       // the file list that desktop search tools load: paths in the mirror, sizes, dates
    kCsv,       // the cache's columns, RFC 4180
    kJsonLines, // one JSON object a line with the same fields
    kPaths,     // one path in the mirror a line
};

// The format of a --format value ("efu", "csv", "jsonl", "paths"); nothing for any other.
std::optional<ExportFormat> exportFormatNamed(std::string_view name);

// The extension of the default output file, without its dot.
std::string_view fileExtensionOf(ExportFormat format);

} // namespace lindquay

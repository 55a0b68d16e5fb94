/*
 * Maps a --format value to its ExportFormat and gives each format the extension of its default
 * output file, the paths form taking "txt".
 */
#include "export/ExportFormat.h"

namespace lindquay {

// Names match exactly and with case: "CSV" or " csv" gives nothing, so the caller must refuse the
// value.
std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
    if (name == "efu") {
        return ExportFormat::kEfu;
    }
    if (name == "csv") {
        return ExportFormat::kCsv;
    }
    if (name == "jsonl") {
        return ExportFormat::kJsonLines;
    }
    if (name == "paths") {
        return ExportFormat::kPaths;
    }
    return std::nullopt;
}

std::string_view fileExtensionOf(ExportFormat format) {
    switch (format) {
    case ExportFormat::kEfu:
        return "efu";
    case ExportFormat::kCsv:
        return "csv";
    case ExportFormat::kJsonLines:
        return "jsonl";
    case ExportFormat::kPaths:
        return "txt";
    }
    return "txt";
}

} // namespace lindquay

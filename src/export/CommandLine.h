#pragma once

#include "export/ExportFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

// What a call of lindquay-export asks for. Paths are host texts (UTF-8) as given.
struct ExportOptions {
    ExportFormat format = ExportFormat::kEfu;
    std::optional<std::string> database; // --db; the cache beside the program without it
    std::optional<std::string> output;   // --out; "-" is standard output
    bool help = false;
};

struct ParsedCommandLine {
    std::optional<ExportOptions> options; // nothing for a wrong call
    std::string error;                    // what is wrong with it, one line
};

// The arguments after the program's name. Each option takes its value as the next argument
// or after "=": --format csv, --format=csv.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// What --help shows, in Chinese and English.
std::string_view helpText();

} // namespace lindquay

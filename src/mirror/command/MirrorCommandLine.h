#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

// What a call of lindquay-mirror asks for. Paths are host texts (UTF-8) as given.
struct MirrorOptions {
    std::optional<std::string> database; // --db; the cache beside the program without it
    bool follow = false;                 // --follow: remove what the cache no longer lists
    bool dryRun = false;                 // --dry-run: say what would change, change nothing
    bool dates = false;                  // --dates: entries get the drive's times
    bool quiet = false;                  // --quiet: no progress line, no list of changes
    bool help = false;
};

struct ParsedMirrorCommandLine {
    std::optional<MirrorOptions> options; // nothing for a wrong call
    std::string error;                    // what is wrong with it, one line
};

// The arguments after the program's name. --db takes its value as the next argument or after
// "=".
ParsedMirrorCommandLine parseMirrorCommandLine(const std::vector<std::string>& arguments);

// What --help shows, in Chinese and English.
std::string_view mirrorHelpText();

} // namespace lindquay

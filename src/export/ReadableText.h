#pragma once

#include <string>
#include <string_view>

namespace lindquay {

// A text of the database as UTF-8 that every reader takes. A text that is not well-formed UTF-8
// has each broken sequence (a byte that starts no character, with the continuation bytes that
// follow it) written as U+FFFD, the same places where the list shows one; a zero byte, which
// ends a name for most readers, too.
struct ReadableText {
    std::string_view text; // the text itself when whole, otherwise the repaired copy
    bool repaired = false;
};

// The repaired copy, when one is needed, is written to `scratch`, which must outlive its use.
ReadableText readableUtf8(std::string_view text, std::string& scratch);

} // namespace lindquay

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts inside the program are byte strings in GB18030, the code page that keeps every GBK
// text's bytes and gives every other Unicode character a form of four bytes. These are the
// only conversions, one per boundary:
//   - the database and the host's file names take UTF-8, converted strictly: a text that
//     does not convert is refused, never silently altered;
//   - the toolkit shows texts and gives back typed ones, converted leniently, because a
//     window must always show something and Windows edit boxes also substitute '?'.
namespace lindquay {

// Program text to UTF-8. Fails (nullopt) on a byte sequence that is no GB18030 character (the
// lone byte 0x80 included: it was the euro sign of code page 936).
std::optional<std::string> gb18030ToUtf8(std::string_view text);

// Well-formed UTF-8 of any length to program text. A stray continuation byte, a sequence cut
// short, an overlong form or an encoded surrogate half fails.
std::optional<std::string> utf8ToGb18030(std::string_view utf8);

// Marks where a text from the database was not well-formed UTF-8: a byte that starts no
// character of the code page. A text holding it names nothing on the host (every conversion to
// a host name refuses it), shows U+FFFD there when drawn, and is never the empty text.
inline constexpr char kUnreadableByte = '\xFF';

// As utf8ToGb18030, but a broken sequence becomes one kUnreadableByte and the rest is kept. A
// zero byte becomes one too: a program text ends at its first zero, and cutting a name there
// would make another, valid one.
std::string utf8ToGb18030Marked(std::string_view utf8);
// The same into `text`, which keeps its room: a loop converting many texts allocates nothing.
void utf8ToGb18030Marked(std::string_view utf8, std::string& text);

// True when part of the text could not be read (it holds kUnreadableByte).
bool hasUnreadablePart(std::string_view text);

// For display: a byte that starts no character shows as U+FFFD.
std::string gb18030ToUtf8Lossy(std::string_view text);

// For typed text: a broken UTF-8 sequence becomes '?', like an ANSI edit box.
std::string utf8ToGb18030Lossy(std::string_view utf8);

// The program's own texts are written as UTF-8 literals in the source; this gives their
// program form, e.g. gb18030("读取中...").
inline std::string gb18030(std::string_view utf8Literal) {
    return utf8ToGb18030Lossy(utf8Literal);
}

} // namespace lindquay

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Program text (GB18030) and UTF-16, the text of Windows's wide calls: file names, window
// texts, command lines. The only place the two meet, so the host layer and the windows convert
// alike, whatever the system's ANSI code page is. A std::wstring holds one UTF-16 code unit per
// wchar_t (on Windows that is what wchar_t is; elsewhere the same units are held in wider
// characters, which lets the conversion be tested on every host).
namespace lindquay {

// Program text to UTF-16, strictly: fails (nullopt) on a byte sequence that is no GB18030
// character, like gb18030ToUtf8. Characters outside the Basic Multilingual Plane take a
// surrogate pair.
std::optional<std::wstring> gb18030ToUtf16(std::string_view text);

// UTF-16 to program text, strictly: fails on a lone surrogate half.
std::optional<std::string> utf16ToGb18030(std::wstring_view utf16);

// For display: a byte that starts no character shows as U+FFFD.
std::wstring gb18030ToUtf16Lossy(std::string_view text);

// For typed text: a lone surrogate half becomes '?', like an ANSI edit box.
std::string utf16ToGb18030Lossy(std::wstring_view utf16);

// UTF-8, the form of host paths that are handed on as byte strings (to SQLite, to a started
// program), and UTF-16, strictly both ways: malformed UTF-8 (as gb18030ToUtf8 refuses it) or a
// lone surrogate half fails.
std::optional<std::wstring> utf8ToUtf16(std::string_view utf8);
std::optional<std::string> utf16ToUtf8(std::wstring_view utf16);

} // namespace lindquay

/*
 * Converts program text to and from UTF-16, and UTF-8 to and from UTF-16, one character at a time:
 * a reader (Gb18030::read, readUtf16 or readUtf8) answers a length and a code point, and an
 * appender writes that code point's form to the result. The strict conversions return nullopt at
 * the first length of 0 or the first code point with no form. The lossy ones write a substitute
 * instead, step over one byte or unit and go on.
 */
#include "text/Utf16.h"

#include "text/Gb18030.h"
#include "text/Utf8.h"

namespace lindquay {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// Reads one character of UTF-16 at `i` and answers its length in units (1 or 2), or 0 for a
// lone surrogate half.
std::size_t readUtf16(std::wstring_view utf16, std::size_t i, char32_t& codePoint) {
    // Where wchar_t is wider than 16 bits, only its low 16 bits count as the unit.
    const auto unit = static_cast<char32_t>(utf16[i]) & 0xFFFF;
    if (isHighSurrogate(unit)) {
        if (i + 1 < utf16.size()) {
            const auto next = static_cast<char32_t>(utf16[i + 1]) & 0xFFFF;
            if (isLowSurrogate(next)) {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                codePoint = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
                return 2;
            }
        }
        // A high half at the end, or before anything but a low half, is lone. The lossy caller
        // then steps one unit, so the next unit is read on its own.
        return 0;
    }
    if (isLowSurrogate(unit)) {
        return 0;
    }
    codePoint = unit;
    return 1;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    // Four bytes are enough: readUtf16 yields at most 0x10000 + (0x3FF << 10) + 0x3FF = 0x10FFFF.
    char form[4];
    out.append(form, writeUtf8(form, codePoint));
}

void appendUtf16(std::wstring& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<wchar_t>(codePoint));
        return;
    }
    // Example: U+1F600 has offset 0xF600; 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF =
    // 0x200 gives DE00.
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
}

// The form of one code point, appended; false when the code page has none. A zero byte is kept
// as it is, as the UTF-8 conversions keep it.
bool appendProgramText(const Gb18030& page, std::string& out, char32_t codePoint) {
    // Handled here because encode answers 0 for U+0000, which would count as no form.
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
        return true;
    }
    char form[4];
    const std::size_t written = page.encodeUsual(codePoint, form);
    out.append(form, written);
    return written != 0;
}

} // namespace

std::optional<std::wstring> gb18030ToUtf16(std::string_view text) {
    const Gb18030& page = Gb18030::instance();
    std::wstring utf16;
    // A text never has more units than bytes: a four-byte character gives at most a surrogate
    // pair.
    utf16.reserve(text.size());
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = page.read(text, i, codePoint);
        if (length == 0) {
            return std::nullopt;
        }
        i += length;
        appendUtf16(utf16, codePoint);
    }
    return utf16;
}

std::optional<std::string> utf16ToGb18030(std::wstring_view utf16) {
    const Gb18030& page = Gb18030::instance();
    std::string text;
    // Room for two bytes per unit, the usual two-byte form. A unit with a four-byte form grows the
    // string past it.
    text.reserve(utf16.size() * 2);
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < utf16.size();) {
        const std::size_t length = readUtf16(utf16, i, codePoint);
        if (length == 0 || !appendProgramText(page, text, codePoint)) {
            return std::nullopt;
        }
        i += length;
    }
    return text;
}

std::wstring gb18030ToUtf16Lossy(std::string_view text) {
    const Gb18030& page = Gb18030::instance();
    std::wstring utf16;
    utf16.reserve(text.size());
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = page.read(text, i, codePoint);
        appendUtf16(utf16, length == 0 ? kReplacement : codePoint);
        // Stepping one byte past a byte that starts no character lets the next byte start afresh;
        // a lone 0x80 gives one U+FFFD.
        i += length == 0 ? 1 : length;
    }
    return utf16;
}

std::string utf16ToGb18030Lossy(std::wstring_view utf16) {
    const Gb18030& page = Gb18030::instance();
    std::string text;
    text.reserve(utf16.size() * 2);
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < utf16.size();) {
        const std::size_t length = readUtf16(utf16, i, codePoint);
        if (length == 0 || !appendProgramText(page, text, codePoint)) {
            // Both a lone surrogate half and a code point with no form in the code page become one
            // '?'.
            text.push_back('?');
        }
        i += length == 0 ? 1 : length;
    }
    return text;
}

std::optional<std::wstring> utf8ToUtf16(std::string_view utf8) {
    std::wstring utf16;
    // Each UTF-8 sequence gives no more units than it has bytes.
    utf16.reserve(utf8.size());
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = readUtf8(utf8, i, codePoint);
        if (length == 0) {
            return std::nullopt;
        }
        i += length;
        appendUtf16(utf16, codePoint);
    }
    return utf16;
}

std::optional<std::string> utf16ToUtf8(std::wstring_view utf16) {
    std::string utf8;
    // Three bytes per unit is a bound: a single unit takes at most three bytes, and a pair of two
    // units takes four.
    utf8.reserve(utf16.size() * 3);
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < utf16.size();) {
        const std::size_t length = readUtf16(utf16, i, codePoint);
        if (length == 0) {
            return std::nullopt;
        }
        i += length;
        appendUtf8(utf8, codePoint);
    }
    return utf8;
}

} // namespace lindquay

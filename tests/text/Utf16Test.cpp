/*
 * Tests conversion between GB18030 program text, UTF-16 held in `std::wstring`, and UTF-8. Fixed
 * cases are checked in both directions, including surrogate pairs and an embedded zero. A sweep of
 * code points checks that the UTF-16 path gives the same bytes as the UTF-8 path and reads back
 * unchanged. Broken input is either refused or, in the lossy calls, replaced by a mark.
 */
#include "text/Utf16.h"

#include "text/Encoding.h"

#include <gtest/gtest.h>

namespace lindquay {
namespace {

// Encodes a code point to UTF-8 by hand, so the sweep does not rely on the code under test.
// Callers pass only non-surrogate values from 0x80 up. For example, U+00E9 gives `0xC0|3`,
// `0x80|0x29`, which is `C3 A9`.
std::string utf8Of(char32_t codePoint) {
    if (codePoint < 0x800) {
        return {static_cast<char>(0xC0 | (codePoint >> 6)),
                static_cast<char>(0x80 | (codePoint & 0x3F))};
    }
    if (codePoint < 0x10000) {
        return {static_cast<char>(0xE0 | (codePoint >> 12)),
                static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                static_cast<char>(0x80 | (codePoint & 0x3F))};
    }
    return {static_cast<char>(0xF0 | (codePoint >> 18)),
            static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
            static_cast<char>(0x80 | (codePoint & 0x3F))};
}

TEST(Utf16Test, ProgramTextAndUtf16ConvertBothWays) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L""},
        {"C:\\a b.txt", L"C:\\a b.txt"},
        {"\xCD\xF8\xC5\xCC", L"\x7F51\x76D8"},              // 网盘
        {"\xD4\x5C", L"\x8A3A"},                            // 診: its second byte is '\'
        {"\x81\x30\x8A\x37", L"\x00EF"},                    // ï takes four bytes
        {"\x94\x39\xFC\x36", L"\xD83D\xDE00"},              // 😀: a surrogate pair
        {"\x95\x32\x82\x36", L"\xD840\xDC00"},              // 𠀀, CJK extension B
        {"\xE3\x32\x9A\x35", L"\xDBFF\xDFFF"},              // U+10FFFF
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)}, // a zero is kept, not an end
    };
    for (const auto& [text, utf16] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(gb18030ToUtf16(text), std::optional<std::wstring>(utf16));
        EXPECT_EQ(utf16ToGb18030(utf16), std::optional<std::string>(text));
    }
}

// Every code point converts to the same character through UTF-16 as through UTF-8, whose
// conversion agrees with glibc's converter.
TEST(Utf16Test, EveryCodePointAgreesWithTheUtf8Conversion) {
    int converted = 0;
    // Covers every code point of the Basic Multilingual Plane from 0x80, then every 89th above it.
    // Surrogates are skipped because they are no scalar values.
    for (char32_t codePoint = 0x80; codePoint <= 0x10FFFF;
         codePoint += codePoint < 0x10000 ? 1 : 89) {
        if (codePoint >= 0xD800 && codePoint < 0xE000) {
            continue;
        }
        std::wstring utf16;
        if (codePoint < 0x10000) {
            utf16.push_back(static_cast<wchar_t>(codePoint));
        } else {
            // Splits into a surrogate pair. For example, U+1F600 minus 0x10000 is 0xF600: its top
            // ten bits 0x3D give D83D, and its low ten bits 0x200 give DE00.
            utf16.push_back(static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            utf16.push_back(static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        }
        const std::optional<std::string> text = utf16ToGb18030(utf16);
        const std::optional<std::string> viaUtf8 = utf8ToGb18030(utf8Of(codePoint));
        // Both paths must agree on whether a form exists. When one does, the bytes must match, and
        // they must read back as the same UTF-16.
        ASSERT_EQ(text.has_value(), viaUtf8.has_value())
            << std::hex << static_cast<unsigned>(codePoint);
        if (text) {
            ASSERT_EQ(*text, *viaUtf8) << std::hex << static_cast<unsigned>(codePoint);
            ASSERT_EQ(gb18030ToUtf16(*text), std::optional<std::wstring>(utf16))
                << std::hex << static_cast<unsigned>(codePoint);
            ++converted;
        }
    }
    // From 0x80 the plane has 63360 non-surrogate code points, and the supplementary sample adds
    // about 11800, so the bound allows only a few with no form.
    EXPECT_GT(converted, 63000 + 10000);
}

TEST(Utf16Test, Utf8AndUtf16ConvertBothWays) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L""},
        {"Z:\\a b", L"Z:\\a b"},
        {"\xC3\xA9", L"\x00E9"},
        {"网盘", L"\x7F51\x76D8"},
        {"\xEE\x80\x80", L"\xE000"}, // private use
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
        {"\xF4\x8F\xBF\xBF", L"\xDBFF\xDFFF"},
    };
    for (const auto& [utf8, utf16] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(utf8ToUtf16(utf8), std::optional<std::wstring>(utf16));
        EXPECT_EQ(utf16ToUtf8(utf16), std::optional<std::string>(utf8));
    }
    // Each of these is refused: a stray continuation byte, a cut-short sequence, an overlong form,
    // an encoded surrogate, a value past U+10FFFF, and a four-byte sequence missing its last byte.
    for (const std::string broken :
         {"a\x80", "\xE7\xBD", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x98"}) {
        EXPECT_EQ(utf8ToUtf16(broken), std::nullopt) << broken;
    }
    // A surrogate without its partner has no UTF-8 form, whether it is high or low.
    EXPECT_EQ(utf16ToUtf8(L"a\xD83D"), std::nullopt);
    EXPECT_EQ(utf16ToUtf8(L"\xDE00"), std::nullopt);
}

TEST(Utf16Test, BrokenTextIsRefusedOrSubstituted) {
    const std::pair<const char*, std::wstring> brokenUtf16[] = {
        {"lone high surrogate at the end", L"a\xD83D"},
        {"lone high surrogate before a letter", L"\xD83D"
                                                L"a"},
        {"lone low surrogate", L"\xDE00"
                               L"b"},
        {"pair in the wrong order", L"\xDE00\xD83D"},
    };
    for (const auto& [what, utf16] : brokenUtf16) {
        SCOPED_TRACE(what);
        EXPECT_EQ(utf16ToGb18030(utf16), std::nullopt);
    }
    // Lossy conversion keeps the readable characters and puts one `?` in place of each broken
    // unit: here the lone high surrogate.
    EXPECT_EQ(utf16ToGb18030Lossy(L"\x7F51\xD83D"
                                  L"a"),
              "\xCD\xF8?a");
    // A pair in the wrong order counts as two broken units, so it leaves two marks.
    EXPECT_EQ(utf16ToGb18030Lossy(L"\xDE00\xD83D"), "??");

    const std::pair<const char*, std::string> brokenText[] = {
        {"lone 0x80", "\x80"},
        {"lead byte at the end", "abc\xCD"},
        {"four-byte form cut short", "\x94\x39\xFC"},
        {"four-byte form past U+10FFFF", "\xE3\x32\x9A\x36"},
    };
    for (const auto& [what, text] : brokenText) {
        SCOPED_TRACE(what);
        EXPECT_EQ(gb18030ToUtf16(text), std::nullopt);
    }
    // The other direction marks a broken byte with U+FFFD instead of `?`.
    EXPECT_EQ(gb18030ToUtf16Lossy("a\xFF"
                                  "b"),
              L"a\xFFFD"
              L"b");
    EXPECT_EQ(gb18030ToUtf16Lossy("\xCD\xF8\x94\x39\xFC\x36"), L"\x7F51\xD83D\xDE00");
}

} // namespace
} // namespace lindquay

#include "text/Encoding.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace lindquay {
namespace {

struct ConversionCase {
    const char* what;
    std::string utf8;
    std::optional<std::string> programText;
};

// Both directions: a text that converts one way gives back the same bytes the other way.
TEST(EncodingTest, Utf8AndProgramTextConvertBothWays) {
    const ConversionCase cases[] = {
        {"empty", "", std::string()},
        {"ascii", "parent_path\\a b", std::string("parent_path\\a b")},
        // Every text code page 936 could hold keeps its exact bytes.
        {"chinese", "网盘", std::string("\xCD\xF8\xC5\xCC")},
        {"second byte is the backslash's", "診", std::string("\xD4\x5C")},
        {"two-byte sequence GBK has", "\xC3\xA9", std::string("\xA8\xA6")}, // é
        {"full-width space", "\xE3\x80\x80", std::string("\xA1\xA1")},
        {"euro sign takes two bytes", "\xE2\x82\xAC", std::string("\xA2\xE3")},
        // Characters GBK lacks take four bytes.
        {"emoji outside the Basic Multilingual Plane", "\xF0\x9F\x98\x80",
         std::string("\x94\x39\xFC\x36")},
        {"CJK extension B", "𠀀", std::string("\x95\x32\x82\x36")},
        {"hangul", "한", std::string("\x83\x36\x84\x33")},
        {"latin letter GBK lacks", "ï", std::string("\x81\x30\x8A\x37")},
        {"last code point", "\xF4\x8F\xBF\xBF", std::string("\xE3\x32\x9A\x35")},
        {"mixed", "笔记😀.txt", std::string("\xB1\xCA\xBC\xC7\x94\x39\xFC\x36.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8ToGb18030(c.utf8), c.programText);
        EXPECT_EQ(gb18030ToUtf8(*c.programText), std::optional<std::string>(c.utf8));
    }
}

TEST(EncodingTest, MalformedUtf8IsRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"stray continuation byte", "a\x80"},
        {"sequence cut short at the end", "a\xE7\xBD"},
        {"four-byte sequence cut short", "\xF0\x9F\x98"},
        {"surrogate half in three bytes", "\xED\xA0\x80"},
        {"surrogate pair as two three-byte halves", "\xED\xA0\xBD\xED\xB8\x80"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong three-byte form", "\xE0\x80\xAF"},
        {"overlong four-byte form", "\xF0\x80\x80\xAF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80"},
    };
    for (const auto& [what, utf8] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(utf8ToGb18030(utf8), std::nullopt);
    }
}

TEST(EncodingTest, ByteSequencesThatAreNoCharacterAreRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"lone 0x80, once the euro sign", "\x80"},
        {"0xFF", "\xFF\xFF"},
        {"lead byte without its second byte", "abc\xCD"},
        {"four-byte form cut short", "\x94\x39\xFC"},
        {"four-byte form with a letter in place of its last digit", "\x94\x39\xFC\x41"},
        {"four-byte form between the planes", "\x85\x30\x81\x30"},
        {"four-byte form past U+10FFFF", "\xE3\x32\x9A\x36"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(gb18030ToUtf8(text), std::nullopt);
    }
}

// The tables agree with glibc's own converter over the whole Basic Multilingual Plane and a
// sample of the supplementary planes.
TEST(EncodingTest, EveryCodePointConvertsAsIconvConvertsIt) {
    iconv_t toProgram = iconv_open("GB18030", "UTF-8");
    ASSERT_NE(toProgram, reinterpret_cast<iconv_t>(-1));
    int converted = 0;
    for (char32_t codePoint = 0x80; codePoint <= 0x10FFFF;
         codePoint += codePoint < 0x10000 ? 1 : 97) {
        if (codePoint >= 0xD800 && codePoint < 0xE000) {
            continue;
        }
        std::string utf8;
        if (codePoint < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (codePoint >> 6)),
                    static_cast<char>(0x80 | (codePoint & 0x3F))};
        } else if (codePoint < 0x10000) {
            utf8 = {static_cast<char>(0xE0 | (codePoint >> 12)),
                    static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (codePoint & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xF0 | (codePoint >> 18)),
                    static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (codePoint & 0x3F))};
        }
        char buffer[8];
        char* in = utf8.data();
        std::size_t inLeft = utf8.size();
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(toProgram, nullptr, nullptr, nullptr, nullptr);
        const bool iconvConverts =
            iconv(toProgram, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        const std::optional<std::string> ours = utf8ToGb18030(utf8);
        ASSERT_EQ(ours.has_value(), iconvConverts) << std::hex << static_cast<unsigned>(codePoint);
        if (ours) {
            ASSERT_EQ(*ours, std::string(buffer, out))
                << std::hex << static_cast<unsigned>(codePoint);
            ASSERT_EQ(gb18030ToUtf8(*ours), std::optional<std::string>(utf8));
            ++converted;
        }
    }
    iconv_close(toProgram);
    // All but a few private-use code points have a form.
    EXPECT_GT(converted, 63000 + 10000);
}

TEST(EncodingTest, LossyConversionsSubstituteInsteadOfFailing) {
    EXPECT_EQ(gb18030ToUtf8Lossy("a\xFF"
                                 "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(gb18030ToUtf8Lossy("\x94\x39\xFC\x36"), "😀");
    EXPECT_EQ(utf8ToGb18030Lossy("网\xE7\xBD盘"), "\xCD\xF8?\xC5\xCC")
        << "one mark for a broken sequence";
    EXPECT_EQ(utf8ToGb18030Lossy("网😀"), "\xCD\xF8\x94\x39\xFC\x36");
    EXPECT_EQ(gb18030("读取中..."), utf8ToGb18030("读取中...").value());
}

} // namespace
} // namespace lindquay

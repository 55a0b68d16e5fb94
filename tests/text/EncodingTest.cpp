#include "text/Encoding.h"

#include <gtest/gtest.h>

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
        // The characters GBK had only in the private-use area: where Unicode encoded them since,
        // the standard character takes the two-byte form and the private-use code point the
        // four-byte one; six stay in the private-use area, their standard characters beyond the
        // Basic Multilingual Plane keeping four bytes.
        {"vertical comma", "\xEF\xB8\x90", std::string("\xA6\xD9")}, // U+FE10
        {"its old private-use code point", "\xEE\x9E\x8D", std::string("\x84\x31\x82\x36")},
        {"CJK component", "\xE9\xBE\xB4", std::string("\xFE\x59")}, // U+9FB4
        {"its old private-use code point", "\xEE\xA0\x9E", std::string("\x82\x35\x90\x37")},
        {"m with acute accent", "\xE1\xB8\xBF", std::string("\xA8\xBC")}, // U+1E3F
        {"its old private-use code point", "\xEE\x9F\x87", std::string("\x81\x35\xF4\x37")},
        {"private-use code point on two bytes", "\xEE\xA0\x96", std::string("\xFE\x51")},
        {"its standard character on four", "\xF0\xA0\x82\x87", std::string("\x95\x32\x90\x31")},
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

// Two bytes that become three: the longest growth a text can have.
TEST(EncodingTest, ATextThatGrowsInUtf8ConvertsWhole) {
    std::string text;
    std::string utf8;
    for (int i = 0; i < 5000; ++i) {
        text += "\xCD\xF8";
        utf8 += "网";
    }
    EXPECT_EQ(gb18030ToUtf8(text), std::optional<std::string>(utf8));
    EXPECT_EQ(utf8ToGb18030(utf8), std::optional<std::string>(text));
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
        {"two-byte form with the second byte 0x7F", "\x81\x7F"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(gb18030ToUtf8(text), std::nullopt);
    }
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

// A text read from the database keeps what could be read; each broken sequence leaves a mark
// that no host name takes and that shows as U+FFFD.
TEST(EncodingTest, MarkedConversionKeepsTheReadablePartsAndMarksEachBrokenSequence) {
    const std::pair<std::string, std::string> cases[] = {
        {"网盘", "\xCD\xF8\xC5\xCC"}, {"", ""},           {"网\xE7\xBD盘", "\xCD\xF8\xFF\xC5\xCC"},
        {"\x80\x80", "\xFF"},         {"a\xC3", "a\xFF"}, {"\xED\xA0\x80\\", "\xFF\\"},
    };
    for (const auto& [utf8, marked] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(utf8ToGb18030Marked(utf8), marked);
        EXPECT_EQ(hasUnreadablePart(marked), !utf8ToGb18030(utf8).has_value());
        EXPECT_EQ(gb18030ToUtf8(marked).has_value(), !hasUnreadablePart(marked));
    }
    EXPECT_EQ(gb18030ToUtf8Lossy("\xCD\xF8\xFF\xC5\xCC"), "网\xEF\xBF\xBD盘");

    // A zero byte would end a program text and make another name: it is marked too, in a
    // text of ASCII alone (read eight bytes at a time) as in any other.
    using namespace std::string_literals;
    const std::pair<std::string, std::string> zeros[] = {
        {"a\0b"s, "a\xFF"
                  "b"},
        {"abcdefgh\0ijklmno"s, "abcdefgh\xFFijklmno"},
        {"网\0"s, "\xCD\xF8\xFF"},
    };
    for (const auto& [utf8, marked] : zeros) {
        EXPECT_EQ(utf8ToGb18030Marked(utf8), marked);
        std::string into = "room kept from an earlier, longer text";
        utf8ToGb18030Marked(utf8, into);
        EXPECT_EQ(into, marked);
    }
}

} // namespace
} // namespace lindquay

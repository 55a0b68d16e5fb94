#include "export/ReadableText.h"

#include "text/Encoding.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

// How the list shows a text read from the database: its unreadable parts marked, then drawn.
std::string asTheListShowsIt(std::string_view utf8) {
    return gb18030ToUtf8Lossy(utf8ToGb18030Marked(utf8));
}

TEST(ReadableTextTest, AWholeTextIsKeptAsItStands) {
    std::string scratch;
    for (const std::string_view text : {std::string_view(""), std::string_view("readme.txt"),
                                        std::string_view("课件 𠀀😀 한국어")}) {
        const ReadableText readable = readableUtf8(text, scratch);
        EXPECT_FALSE(readable.repaired);
        EXPECT_EQ(readable.text.data(), text.data()) << "copied, though nothing was wrong";
    }
}

TEST(ReadableTextTest, ABrokenTextShowsTheReplacementWhereTheListShowsIt) {
    const std::string cases[] = {
        "A\xFF"
        "B",
        "\x80\x80\x80x", // stray continuation bytes
        "\xE4\xB8",      // cut short at the end
        "\xE4\xB8"
        "x\xE4\xB8\xAD",                // cut short before a whole character
        "\xC0\xAF",                     // an overlong slash
        "\xED\xA0\x80",                 // a surrogate half
        "\xF4\x90\x80\x80",             // past U+10FFFF
        "\xF0\x9F\x98",                 // a four-byte character cut short
        std::string("a\0b", 3),         // a zero byte
        std::string("\0\x80\x80z", 4),  // a zero byte, then continuation bytes
        "\xE8\xAF\xBE\xFF\xE4\xBB\xB6", // between whole characters
    };
    std::string scratch;
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        const ReadableText readable = readableUtf8(text, scratch);
        EXPECT_TRUE(readable.repaired);
        EXPECT_EQ(readable.text, asTheListShowsIt(text));
        EXPECT_TRUE(utf8ToGb18030(readable.text).has_value()) << "not well-formed UTF-8";
    }
    EXPECT_EQ(readableUtf8("A\xFF"
                           "B",
                           scratch)
                  .text,
              "A\xEF\xBF\xBD"
              "B");
}

} // namespace
} // namespace lindquay

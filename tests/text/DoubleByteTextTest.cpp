/*
 * Checks that the double-byte text helpers find text, backslashes and separators only where a
 * character starts, never on the second byte of a two-byte character. It also checks that numbers
 * print as plain digits.
 */
#include "text/DoubleByteText.h"

#include <gtest/gtest.h>

namespace lindquay {
namespace {

TEST(DoubleByteTextTest, FindTextMatchesOnlyOnCharacterBoundaries) {
    struct Case {
        std::string text, part;
        int position;
    };
    // Positions are 1-based and -1 means not found. For example, `.jpg` starts at index 6 of the
    // first text and is expected at 7, and an empty part is expected at 1. Matching is
    // case-sensitive.
    const Case cases[] = {
        {"C:\\p\\a.jpg", ".jpg", 7},
        {"C:\\p\\a.JPG", ".jpg", -1},
        {"abc", "", 1},
        {"", "a", -1},
        {"\xD4\x5C", "\\", -1}, // the second byte of 診 is no backslash
        {"\xD4\x5C\\", "\\", 3},
        {"\xB0\xA1\xB0\xA1", "\xA1\xB0", -1}, // 啊啊: the middle bytes are no character
        {"x\xB0\xA1", "\xB0\xA1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.part);
        EXPECT_EQ(findText(c.text, c.part), c.position);
    }
}

TEST(DoubleByteTextTest, LastBackslashAndSplitSkipSecondBytes) {
    // Unlike `findText`, this returns a 0-based index: the backslashes of `a\b\c.txt` sit at 1 and
    // 3.
    EXPECT_EQ(lastBackslash("a\\b\\c.txt"), 3u);
    EXPECT_EQ(lastBackslash("c.txt"), std::string_view::npos);
    // The 0x5C that is the second byte of a character is skipped, so the last backslash is the one
    // at 1.
    EXPECT_EQ(lastBackslash("a\\\xD4\x5C"), 1u);

    using Pieces = std::vector<std::string_view>;
    // Empty pieces are kept at the start and between adjacent backslashes, but a trailing
    // backslash adds none, and an empty text gives no pieces. `splitAtSeparators` below keeps a
    // trailing empty piece and gives one piece for empty text.
    EXPECT_EQ(splitAtBackslashes("\\a\\\\b\\"), (Pieces{"", "a", "", "b"}));
    EXPECT_EQ(splitAtBackslashes("./m\\\xD4\x5C\\x"), (Pieces{"./m", "\xD4\x5C", "x"}));
    EXPECT_EQ(splitAtBackslashes("Q"), (Pieces{"Q"}));
    EXPECT_TRUE(splitAtBackslashes("").empty());
}

TEST(DoubleByteTextTest, SeparatorsOfEitherKindAreFoundOnlyAsCharacters) {
    EXPECT_EQ(lastSeparator("a/b\\c"), 3u);
    EXPECT_EQ(lastSeparator("a\\\xD4\x5C"), 1u);
    EXPECT_EQ(lastSeparator("name"), std::string_view::npos);
    EXPECT_TRUE(endsWithSeparator("\\docs/"));
    EXPECT_FALSE(endsWithSeparator("\\\xD4\x5C"));

    // Read from the end, it agrees with the scan from the start on every short text.
    constexpr std::string_view kBytes = "a\\/0\xD4\x81";
    std::string text;
    // The lambda takes itself as a parameter in order to recurse. It checks every text of up to
    // six bytes from `kBytes`: 1+6+36+216+1296+7776+46656 = 55987 texts, with the check run before
    // each extension.
    const auto agreeUpTo = [&](auto& self, std::size_t length) -> void {
        const std::size_t last = lastSeparator(text);
        ASSERT_EQ(endsWithSeparator(text),
                  last != std::string_view::npos && last + 1 == text.size())
            << text;
        if (length == 0) {
            return;
        }
        for (const char byte : kBytes) {
            text.push_back(byte);
            self(self, length - 1);
            text.pop_back();
        }
    };
    agreeUpTo(agreeUpTo, 6);

    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(splitAtSeparators("\\a/..\\"), (Pieces{"", "a", "..", ""}));
    EXPECT_EQ(splitAtSeparators("\xD4\x5C.."), (Pieces{"\xD4\x5C.."}));
    EXPECT_EQ(splitAtSeparators(""), (Pieces{""}));
}

TEST(DoubleByteTextTest, NumberToTextIsPlainDigits) {
    // No group separators: 1250 prints as `1250`, and a negative number takes a leading minus
    // sign.
    EXPECT_EQ(numberToText(0), "0");
    EXPECT_EQ(numberToText(1250), "1250");
    EXPECT_EQ(numberToText(-7), "-7");
    EXPECT_EQ(numberToText(1'000'000), "1000000");
}

} // namespace
} // namespace lindquay

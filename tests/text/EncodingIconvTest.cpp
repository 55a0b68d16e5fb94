#include "text/Encoding.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <optional>
#include <string>

// Checked against the build machine's own converter, which only Linux has.
namespace lindquay {
namespace {

// What glibc's converter makes of a short input (one character); nothing when it refuses it.
std::optional<std::string> convertWithIconv(iconv_t converter, std::string input) {
    char buffer[8];
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    return std::string(buffer, out);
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
        const std::optional<std::string> theirs = convertWithIconv(toProgram, utf8);
        const std::optional<std::string> ours = utf8ToGb18030(utf8);
        ASSERT_EQ(ours.has_value(), theirs.has_value())
            << std::hex << static_cast<unsigned>(codePoint);
        if (ours) {
            ASSERT_EQ(*ours, *theirs) << std::hex << static_cast<unsigned>(codePoint);
            ASSERT_EQ(gb18030ToUtf8(*ours), std::optional<std::string>(utf8));
            ++converted;
        }
    }
    iconv_close(toProgram);
    // All but a few private-use code points have a form.
    EXPECT_GT(converted, 63000 + 10000);
}

// Every two-byte form reads as glibc reads it, wherever the character lies, when glibc writes
// that character back with the same form.
TEST(EncodingTest, EveryTwoByteFormReadsAsIconvReadsIt) {
    iconv_t toUtf8 = iconv_open("UTF-8", "GB18030");
    iconv_t toProgram = iconv_open("GB18030", "UTF-8");
    ASSERT_NE(toUtf8, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(toProgram, reinterpret_cast<iconv_t>(-1));
    int beyondThePlane = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string form{static_cast<char>(lead), static_cast<char>(trail)};
            std::optional<std::string> utf8 = convertWithIconv(toUtf8, form);
            if (utf8 && convertWithIconv(toProgram, *utf8) != form) {
                utf8.reset();
            }
            ASSERT_EQ(gb18030ToUtf8(form), utf8) << std::hex << lead << ' ' << trail;
            if (utf8 && utf8->size() == 4) {
                ++beyondThePlane;
            }
        }
    }
    iconv_close(toUtf8);
    iconv_close(toProgram);
    EXPECT_EQ(beyondThePlane, 6);
}

} // namespace
} // namespace lindquay

#include "text/Encoding.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The whole mapping of the code page, on every build: one-to-one, and the same as on the build
// host it was checked on (a digest of every form).
namespace lindquay {
namespace {

constexpr std::size_t kScalarValueCount = 0x110000 - 0x800;

std::string utf8Of(char32_t codePoint) {
    char utf8[4];
    return std::string(utf8, writeUtf8(utf8, codePoint));
}

// FNV-1a, 64 bits: enough to tell one table from another.
class Digest {
public:
    void add(const std::string& bytes) {
        for (const char c : bytes) {
            m_value = (m_value ^ static_cast<unsigned char>(c)) * 0x100000001B3;
        }
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 0xCBF29CE484222325;
};

// Every scalar value has a form that reads back as that value. The digest covers each form,
// its length included, in code point order: any change to the mapping changes it.
TEST(Gb18030MappingTest, EveryScalarValueHasOneFormThatReadsBackAndTheMappingIsPinned) {
    Digest digest;
    std::size_t converted = 0;
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint < 0xE000) {
            continue;
        }
        const std::string utf8 = utf8Of(codePoint);
        const std::optional<std::string> form = utf8ToGb18030(utf8);
        ASSERT_TRUE(form.has_value()) << std::hex << static_cast<unsigned>(codePoint);
        ASSERT_EQ(gb18030ToUtf8(*form), std::optional<std::string>(utf8))
            << std::hex << static_cast<unsigned>(codePoint);
        digest.add(std::string(1, static_cast<char>(form->size())) + *form);
        ++converted;
    }
    EXPECT_EQ(converted, kScalarValueCount);
    EXPECT_EQ(digest.value(), 0x5C65463FC780E77Du) << std::hex << digest.value();
}

// Every byte sequence that reads as one character is the form of the character it reads as,
// and there are exactly as many as scalar values: no character has two spellings.
TEST(Gb18030MappingTest, EveryValidSequenceIsTheFormOfItsCharacter) {
    std::size_t valid = 0;
    const auto check = [&valid](const std::string& bytes) {
        const std::optional<std::string> utf8 = gb18030ToUtf8(bytes);
        if (!utf8) {
            return;
        }
        ++valid;
        ASSERT_EQ(utf8ToGb18030(*utf8), std::optional<std::string>(bytes));
    };
    for (unsigned first = 0; first < 0x100; ++first) {
        check(std::string(1, static_cast<char>(first)));
        if (first < 0x80) {
            continue;
        }
        for (unsigned second = 0; second < 0x100; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            if (second < 0x30 || second > 0x39) {
                check(pair);
                continue;
            }
            for (unsigned third = 0x80; third < 0x100; ++third) {
                for (unsigned fourth = 0x30; fourth <= 0x39; ++fourth) {
                    check(pair + static_cast<char>(third) + static_cast<char>(fourth));
                }
            }
        }
    }
    EXPECT_EQ(valid, kScalarValueCount);
}

} // namespace
} // namespace lindquay

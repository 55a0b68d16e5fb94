#include "ui/InternedTexts.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lindquay {
namespace {

TEST(InternedTextsTest, EachDistinctTextIsKeptOnceUnderOneId) {
    TextArena arena;
    InternedTexts texts(arena);
    std::vector<InternedTexts::Id> ids;
    for (int i = 0; i < 5000; ++i) { // many times the first table's size
        ids.push_back(texts.intern("\\\\folder" + std::to_string(i) + "\\\\").value());
    }
    EXPECT_EQ(texts.size(), 5000u);
    for (int i = 4999; i >= 0; --i) {
        EXPECT_EQ(texts.intern("\\\\folder" + std::to_string(i) + "\\\\"),
                  ids[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(texts.size(), 5000u);
    EXPECT_EQ(std::string(texts.text(ids[42])), "\\\\folder42\\\\");
    EXPECT_EQ(texts.intern(std::string("\\\\folder1\\\\") + '\0' + "tail"), ids[1])
        << "up to the zero byte";
    EXPECT_NE(texts.intern(""), texts.intern("\\\\"));
}

// Parent paths with equal 32-bit hashes under this toolchain's std::hash (libstdc++'s
// murmur-based hash of the bytes, stable for a given library build), found by a birthday search
// over \docs\part<n>\ texts. Only the text comparison of the lookup tells each pair apart: both
// texts land in the same table and start probing at the same slot.
TEST(InternedTextsTest, TextsWhoseHashesCollideKeepIdsOfTheirOwn) {
    const std::pair<std::string_view, std::string_view> collisions[] = {
        {"\\docs\\part9711\\", "\\docs\\part65223\\"},
        {"\\docs\\part45854\\", "\\docs\\part65844\\"},
        {"\\docs\\part9723\\", "\\docs\\part88502\\"},
    };
    for (const auto& [first, second] : collisions) {
        SCOPED_TRACE(std::string(first) + " and " + std::string(second));
        ASSERT_EQ(InternedTexts::hashOf(first), InternedTexts::hashOf(second))
            << "no longer a collision for this build's hash: find a new pair";
        TextArena arena;
        InternedTexts texts(arena);
        const std::optional<InternedTexts::Id> firstId = texts.intern(first);
        const std::optional<InternedTexts::Id> secondId = texts.intern(second);
        ASSERT_TRUE(firstId && secondId);
        EXPECT_NE(*firstId, *secondId);
        EXPECT_EQ(std::string_view(texts.text(*firstId)), first);
        EXPECT_EQ(std::string_view(texts.text(*secondId)), second);
        EXPECT_EQ(texts.intern(first), firstId);
        EXPECT_EQ(texts.intern(second), secondId);
        EXPECT_EQ(texts.size(), 2u);
    }
}

} // namespace
} // namespace lindquay

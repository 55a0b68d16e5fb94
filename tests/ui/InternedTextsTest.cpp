#include "ui/InternedTexts.h"

#include <gtest/gtest.h>
#include <string>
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

} // namespace
} // namespace lindquay

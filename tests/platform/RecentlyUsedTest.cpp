#include "platform/windows/RecentlyUsed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lindquay {
namespace {

// The names kept, found in turn; finding them makes each the most recent again.
std::vector<std::string> keptNames(RecentlyUsed<std::string, int>& kept,
                                   const std::vector<std::string>& asked) {
    std::vector<std::string> found;
    for (const std::string& name : asked) {
        if (kept.contains(name)) {
            found.push_back(name);
        }
    }
    return found;
}

TEST(RecentlyUsedTest, TheLeastRecentlyUsedGoesWhenFull) {
    RecentlyUsed<std::string, int> kept(2);
    kept.hold("a", 1);
    kept.hold("b", 2);
    ASSERT_NE(kept.find("a"), nullptr); // "b" is now the least recent
    kept.hold("c", 3);
    EXPECT_EQ(keptNames(kept, {"a", "b", "c"}), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(*kept.find("a"), 1);
    EXPECT_EQ(*kept.find("c"), 3);

    // contains() is no use: "a" stays the least recent.
    EXPECT_TRUE(kept.contains("a"));
    kept.hold("d", 4);
    EXPECT_EQ(keptNames(kept, {"a", "c", "d"}), (std::vector<std::string>{"c", "d"}));
}

TEST(RecentlyUsedTest, HoldingANameAgainReplacesItsValue) {
    RecentlyUsed<std::string, int> kept(2);
    kept.hold("a", 1);
    kept.hold("b", 2);
    EXPECT_EQ(*kept.hold("a", 10), 10);
    kept.hold("c", 3); // "b" is the least recent now
    EXPECT_EQ(keptNames(kept, {"a", "b", "c"}), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(*kept.find("a"), 10);
}

// Values that own what they hold are given back when they go, and a name is found by a view
// of another text than the one it was kept under.
TEST(RecentlyUsedTest, WhatGoesIsGivenBack) {
    const auto owned = std::make_shared<int>(7);
    {
        RecentlyUsed<std::wstring, std::shared_ptr<int>> kept(1);
        kept.hold(L"网盘", owned);
        const std::wstring asked = L"网盘";
        ASSERT_NE(kept.find(std::wstring_view(asked)), nullptr);
        EXPECT_EQ(owned.use_count(), 2);
        kept.hold(L"other", owned);
        EXPECT_EQ(kept.find(L"网盘"), nullptr);
        EXPECT_EQ(owned.use_count(), 2);
    }
    EXPECT_EQ(owned.use_count(), 1);
}

} // namespace
} // namespace lindquay

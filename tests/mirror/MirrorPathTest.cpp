#include "mirror/MirrorPath.h"

#include "platform/HostPath.h"
#include "text/Encoding.h"

#include <gtest/gtest.h>

namespace lindquay {
namespace {

TEST(MirrorPathTest, OnlyAParentComponentKeepsAnEntryOutOfTheMirror) {
    const struct {
        std::string parentPath; // a program text
        std::string name;
        bool joined;
    } cases[] = {
        {"\\", "a..b", true},
        {"\\", "...", true},
        {"\\", "..x", true},
        {"\\x..\\", "y", true},
        {gb18030("\\診\\"), "x", true}, // D4 5C: its second byte is no separator
        {"\\", "..", false},
        {"\\..\\", "x", false},
        {"\\", "../x", false},
        {"..", "\\x", false},            // ".." formed across P and N
        {gb18030("\\😀\\"), "..", false}, // a four-byte character's digits are no separator
        {gb18030("\\😀..\\"), "x", true},
        {gb18030("\\𠀀/..\\"), "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(gb18030ToUtf8Lossy(c.parentPath + "|" + c.name));
        const std::optional<std::string> entry = mirrorEntryPath("root", c.parentPath, c.name);
        EXPECT_EQ(entry.has_value(), c.joined);
        if (entry) {
            EXPECT_EQ(*entry, "root\\" + c.parentPath + c.name);
        }
    }
}

// A byte the double-byte scan takes for a lead, though it starts no character, could hide the
// separator after it from the scan: such a path has no host form, so it names nothing.
TEST(MirrorPathTest, APathWithAByteThatStartsNoCharacterNamesNothingOnTheHost) {
    // A zero byte would end the host's path there: "..\0x" would name "..".
    for (const std::string& parentPath :
         {std::string("\\\x80/..\\"), std::string("\\\xFF/..\\"), std::string("\\..\0x\\", 6)}) {
        const std::optional<std::string> entry = mirrorEntryPath("root", parentPath, "x");
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(toHostPath(*entry), std::nullopt);
    }
}

} // namespace
} // namespace lindquay

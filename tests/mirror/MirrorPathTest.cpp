#include "mirror/MirrorPath.h"

#include "text/Encoding.h"

#include <gtest/gtest.h>

namespace lindquay {
namespace {

TEST(MirrorPathTest, OnlyAParentComponentKeepsAnEntryOutOfTheMirror) {
    const struct {
        std::string parentPath; // GBK
        std::string name;
        bool joined;
    } cases[] = {
        {"\\", "a..b", true},
        {"\\", "...", true},
        {"\\", "..x", true},
        {"\\x..\\", "y", true},
        {gbk("\\診\\"), "x", true}, // D4 5C: its second byte is no
                                    // separator
        {"\\", "..", false},
        {"\\..\\", "x", false},
        {"\\", "../x", false},
        {"..", "\\x", false},        // ".." formed across P and N
        {"\\\x80/..\\", "x", false}, // a ".." that only the host form shows
        {"\\", "\x80/..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(gbkToUtf8Lossy(c.parentPath + "|" + c.name));
        const std::optional<std::string> entry = mirrorEntryPath("root", c.parentPath, c.name);
        EXPECT_EQ(entry.has_value(), c.joined);
        if (entry) {
            EXPECT_EQ(*entry, "root\\" + c.parentPath + c.name);
        }
    }
}

} // namespace
} // namespace lindquay

#include "export/MirrorLocation.h"

#include "mirror/MirrorPath.h"
#include "text/Encoding.h"

#include <gtest/gtest.h>

namespace lindquay {
namespace {

TEST(MirrorLocationTest, AnEntryIsWhereTheMirrorPutsItInTheHostsForm) {
    const struct {
        std::string parentPath;
        std::string name;
        const char* path; // nullptr where the mirror makes nothing
    } cases[] = {
        {"\\", "a.txt", "/m/a.txt"},
        {"\\课件\\照片\\", "IMG 1.jpg", "/m/课件/照片/IMG 1.jpg"},
        {"", "a.txt", "/m/a.txt"},
        {"\\课件", "a.txt", "/m/课件a.txt"}, // nothing put between P and N
        {"/课件/", "a.txt", "/m/课件/a.txt"},
        {"\\\\课件\\/", "a", "/m/课件/a"}, // a run of separators read as one
        {"\\", "a..b", "/m/a..b"},
        {"\\x..\\", "y", "/m/x../y"},
        {"/./a/", "b", "/m/a/b"}, // a "." component names the folder it stands in
        {"\\.\\", ".\\x", "/m/x"},
        {"\\a.\\.b\\", "c", "/m/a./.b/c"},
        {"\\", "..", nullptr},
        {"\\..\\", "x", nullptr},
        {"\\a\\", "../x", nullptr},
        {"\\a\\..", "x", nullptr},   // P's own ".." counts: its folder is made from P
        {"\\a\\.", ".\\x", nullptr}, // ".." formed across P and N
        {"\\😀\\", "..", nullptr},
    };
    const MirrorLocation mirror("/m", '/');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parentPath + "|" + c.name);
        std::string out = "before ";
        const bool placed = mirror.appendEntryPath(out, c.parentPath, c.name);
        EXPECT_EQ(placed, c.path != nullptr);
        EXPECT_EQ(out, "before " + std::string(c.path != nullptr ? c.path : ""));
        // The mirror decides on the same texts in the program's code page.
        const std::optional<std::string> entry =
            mirrorEntryPath("root", *utf8ToGb18030(c.parentPath), *utf8ToGb18030(c.name));
        EXPECT_EQ(entry.has_value(), placed) << "the mirror decides otherwise";
    }
}

TEST(MirrorLocationTest, OnWindowsEverySeparatorIsABackslash) {
    const MirrorLocation mirror("C:\\程序\\网盘本地镜像", '\\');
    std::string out;
    ASSERT_TRUE(mirror.appendEntryPath(out, "/课件\\照片/", "a.jpg"));
    EXPECT_EQ(out, "C:\\程序\\网盘本地镜像\\课件\\照片\\a.jpg");
}

} // namespace
} // namespace lindquay

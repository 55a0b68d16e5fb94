#include "platform/HiddenName.h"

#include <gtest/gtest.h>

namespace lindquay {
namespace {

// The folder part ends at the host's last separator: the hidden file is in the same folder,
// whatever separators the path holds.
TEST(HiddenNameTest, TheHiddenNameIsInThePathsFolder) {
    const struct {
        std::string path;
        std::string onLinux;
        std::string onWindows;
    } cases[] = {
        {"/out/目录树.txt", "/out/.目录树.txt.", "/out/.目录树.txt."},
        {"list.efu", ".list.efu.", ".list.efu."},
        {"C:\\out\\a.txt", ".C:\\out\\a.txt.", "C:\\out\\.a.txt."},
        {"/out\\sub/a\\b.txt", "/out\\sub/.a\\b.txt.", "/out\\sub/a\\.b.txt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
#ifdef _WIN32
        EXPECT_EQ(hiddenNameBeside(c.path, 0xFEDCBA9876543210), c.onWindows + "0123456789ab");
#else
        EXPECT_EQ(hiddenNameBeside(c.path, 0xFEDCBA9876543210), c.onLinux + "0123456789ab");
#endif
    }
}

// U+015C and U+012F end in the bytes of the separators: neither is one.
TEST(HiddenNameTest, OnlyASeparatorEndsTheFolderOfAWidePath) {
    EXPECT_EQ(hiddenNameBeside(std::wstring_view(L"/d/a\u015Cb\u012F"), 0x1F),
              L"/d/.a\u015Cb\u012F.f10000000000");
}

} // namespace
} // namespace lindquay

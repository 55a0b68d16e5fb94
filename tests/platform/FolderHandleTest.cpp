// An open folder below the root, on the host the test runs on: a folder is opened from it by
// name, never through a link, and entries are made by name inside what was opened.
#include "platform/FileSystem.h"
#include "platform/PathsBelowRoot.h"

#include "SymbolicLink.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

TEST(FolderHandleTest, OnlyAFolderIsOpenedByNameInsideAnOpenFolder) {
    test::TempFolder folder;
    const fs::path root = folder.path() / "root";
    fs::create_directories(root / "folder");
    fs::create_directories(folder.path() / "outside");
    test::writeFile(root / "file.txt", "x");
    ASSERT_TRUE(test::makeSymbolicLink(folder.path() / "outside", root / "link"));
    const OpenRoot open(folder.programPath("root"));
    ASSERT_TRUE(open);

    const struct {
        const char* name;
        bool opened;
    } cases[] = {
        {"folder", true},
        {"link", false},
        {"file.txt", false},
        {"missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<bool>(openFolderAt(open.folder(), c.name)), c.opened);
    }
    EXPECT_FALSE(openFolderAt(FolderHandle(), "folder")) << "an empty handle opens nothing";

    const FolderHandle inside = openFolderAt(open.folder(), "folder");
    ASSERT_TRUE(inside);
    EXPECT_TRUE(makeFolderAt(inside, "子"));
    EXPECT_TRUE(createFileWithLengthAt(inside, "a.txt", 3));
    EXPECT_TRUE(fs::is_directory(root / "folder" / test::utf8Path("子")));
    EXPECT_EQ(fs::file_size(root / "folder" / "a.txt"), 3u);
    EXPECT_TRUE(fs::is_empty(folder.path() / "outside"));
}

} // namespace
} // namespace lindquay

#include "platform/FolderHandles.h"

#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

// The inotify watches this process holds, as the kernel lists them.
std::size_t inotifyWatches() {
    std::size_t watches = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fdinfo")) {
        std::ifstream info(entry.path());
        for (std::string line; std::getline(info, line);) {
            watches += line.rfind("inotify wd:", 0) == 0 ? 1 : 0;
        }
    }
    return watches;
}

// A thousand folders held one after another, sixteen at a time: the watches of the folders let
// go go with them (a user has a limited number), the ones still held are still found, and a
// move of one of them still lets every held folder go.
TEST(FolderHandlesTest, WatchesLastOnlyAsLongAsAHeldFolderNeedsThem) {
    test::TempFolder folder;
    const fs::path hostRoot = folder.path() / test::utf8Path("镜像");
    fs::create_directories(hostRoot / "a");
    const std::string root = folder.programPath("镜像");
    const std::string a = root + "\\a\\";
    constexpr int kHeld = 16;
    constexpr int kFolders = 1000;
    const std::size_t watchesBefore = inotifyWatches();
    {
        FolderHandles folders(root, kHeld);
        folders.hold(a, nullptr, "a");
        for (int i = 0; i < kFolders; ++i) {
            const std::string name = "f" + std::to_string(i);
            fs::create_directory(hostRoot / "a" / name);
            const FolderHandle* parent = folders.find(a);
            ASSERT_NE(parent, nullptr) << "after " << i << " folders";
            folders.hold(a + name + "\\", parent, name);
        }
        // "a" and the fifteen newest folders, each with a watch of its own.
        EXPECT_EQ(inotifyWatches() - watchesBefore, static_cast<std::size_t>(kHeld));
        for (int i = kFolders - kHeld + 1; i < kFolders; ++i) {
            EXPECT_NE(folders.find(a + "f" + std::to_string(i) + "\\"), nullptr) << i;
        }
        EXPECT_EQ(folders.find(a + "f0\\"), nullptr);

        fs::rename(hostRoot / "a" / ("f" + std::to_string(kFolders - 1)), hostRoot / "moved");
        EXPECT_EQ(folders.find(a), nullptr);
        EXPECT_EQ(folders.find(a + "f" + std::to_string(kFolders - 2) + "\\"), nullptr);
    }
    EXPECT_EQ(inotifyWatches(), watchesBefore);
}

// A folder held inside a held parent relies on the parent's watches: when the parent is let go
// first (one folder held at a time) and then moved out of the mirror, the child is let go too.
TEST(FolderHandlesTest, AFolderKeepsItsParentsWatchesWhenTheParentIsLetGo) {
    test::TempFolder folder;
    const fs::path hostRoot = folder.path() / test::utf8Path("镜像");
    fs::create_directories(hostRoot / "a" / "b");
    const std::string root = folder.programPath("镜像");
    FolderHandles folders(root, 1);
    folders.hold(root + "\\a\\", nullptr, "a");
    folders.hold(root + "\\a\\b\\", folders.find(root + "\\a\\"), "b");
    ASSERT_EQ(folders.find(root + "\\a\\"), nullptr) << "a is let go for b";
    ASSERT_NE(folders.find(root + "\\a\\b\\"), nullptr);

    fs::rename(hostRoot / "a", folder.path() / "outside");
    EXPECT_EQ(folders.find(root + "\\a\\b\\"), nullptr);
}

} // namespace
} // namespace lindquay

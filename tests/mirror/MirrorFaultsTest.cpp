// The mirror workers when the file system fails them: a full disk, a folder where a
// placeholder should go, a folder nobody may write to. The worker goes on, gives 按钮1 back,
// and touches nothing it should not.
#include "mirror/MirrorWorkers.h"

#include "ReadOnlyFolder.h"
#include "ScriptedUi.h"
#include "TempFolder.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

class MirrorFaultsTest : public testing::Test {
protected:
    fs::path root() const { return folder.path() / test::utf8Path("网盘本地镜像"); }
    MirrorWorkers workersOn(const fs::path& mirrorRoot) {
        return MirrorWorkers(ui, utf8ToGb18030(mirrorRoot.string()).value());
    }

    test::TempFolder folder;
    test::ScriptedUi ui;
};

TEST_F(MirrorFaultsTest, AFullFileSystemLeavesAPartialMirrorAndTheWorkerFinishes) {
    const test::SmallFileSystem small(root(), "256k", 64);
    if (!small.usable()) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    std::vector<std::vector<std::string>> rows;
    for (int f = 0; f < 20; ++f) {
        rows.push_back({"\\", "d" + std::to_string(f), "0"});
        for (int i = 0; i < 20; ++i) {
            rows.push_back({"\\d" + std::to_string(f) + "\\", "file" + std::to_string(i), "1"});
        }
    }
    ui.setRows(rows);
    MirrorWorkers workers = workersOn(root());
    workers.onMirrorButtonClicked();

    EXPECT_TRUE(ui.isEnabled(controls::kMirrorButton));
    std::size_t made = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
        ++made;
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.file_size(), 0u);
        }
    }
    EXPECT_GT(made, 0u);
    EXPECT_LT(made, 420u) << "the file system ran out of room";
    // Each row is one entry: those missing are counted at the end.
    EXPECT_EQ(ui.caption(controls::kMirrorProgress), "420/420");
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote),
              "未能创建 " + std::to_string(420 - made) + " 项");
}

TEST_F(MirrorFaultsTest, AFolderWherePlaceholderGoesIsLeftAsItIs) {
    test::writeFile(root() / "taken" / "inside.txt", "data");
    ui.setRows({{"\\", "taken", "10"}, {"\\", "after", "1"}});
    MirrorWorkers workers = workersOn(root());
    workers.onMirrorButtonClicked();
    EXPECT_TRUE(fs::is_directory(root() / "taken"));
    EXPECT_EQ(test::readFile(root() / "taken" / "inside.txt"), "data");
    EXPECT_TRUE(fs::is_regular_file(root() / "after")) << "the next row is still made";
}

TEST_F(MirrorFaultsTest, AReadOnlyFolderInsideTheMirrorIsSkippedAndTheRestIsMade) {
    const test::ReadOnlyFolder readOnly(root() / "locked", [](const fs::path& locked) {
        test::writeFile(locked / "old.txt", "keep");
    });
    if (!readOnly.usable()) {
        GTEST_SKIP() << "no read-only folder can be made here";
    }
    ui.setRows({{"\\locked\\", "new.txt", "1"},
                {"\\locked\\", "old.txt", "1"},
                {"\\locked\\", "sub", "0"},
                {"\\open\\", "ok.txt", "1"}});
    MirrorWorkers workers = workersOn(root());
    workers.onMirrorButtonClicked();
    workers.onPlaceholderButtonClicked();

    EXPECT_FALSE(fs::exists(root() / "locked" / "new.txt"));
    EXPECT_FALSE(fs::exists(root() / "locked" / "sub"));
    EXPECT_EQ(test::readFile(root() / "locked" / "old.txt"), "keep")
        << "not cut: it can't be opened";
    EXPECT_TRUE(fs::is_regular_file(root() / "open" / "ok.txt"));
    EXPECT_TRUE(ui.isEnabled(controls::kMirrorButton));
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

// Things already inside the mirror: a FIFO, a symbolic link, and a link to a folder on the way,
// are failed rows, never waited on nor written through; a file with a second name where a
// placeholder goes is a regular file, there already and left as it is. Names with dots that
// do not climb out are mirrored.
TEST_F(MirrorFaultsTest, WhatStandsAtAPlaceholdersPathIsNeverWaitedOnNorWrittenThrough) {
    fs::create_directories(root());
    ASSERT_EQ(mkfifo((root() / "pipe.txt").c_str(), 0666), 0);
    test::writeFile(folder.path() / "outside.txt", "keep me");
    fs::create_symlink(folder.path() / "outside.txt", root() / "link.txt");
    test::writeFile(folder.path() / "photo.jpg", "a photo");
    fs::create_hard_link(folder.path() / "photo.jpg", root() / "second name.jpg");
    test::writeFile(folder.path() / "Pictures" / "holiday.jpg", "holiday");
    fs::create_directory_symlink(folder.path() / "Pictures", root() / test::utf8Path("照片"));
    ui.setRows({{"\\", "pipe.txt", "1"},
                {"\\", "link.txt", "1"},
                {"\\", "second name.jpg", "1"},
                {"\\照片\\", "holiday.jpg", "1"},
                {"\\照片\\", "new.jpg", "1"},
                {"\\照片\\", "新", "0"},
                {"\\", "a..b", "1"},
                {"\\", "...", "0"},
                {"\\", "..x", "1"}});
    for (const bool mirrorTree : {true, false}) {
        SCOPED_TRACE(mirrorTree ? "按钮1" : "按钮2");
        ui.holdWorkers = true;
        ui.heldWorkers.clear();
        MirrorWorkers workers = workersOn(root());
        mirrorTree ? workers.onMirrorButtonClicked() : workers.onPlaceholderButtonClicked();
        ASSERT_EQ(ui.heldWorkers.size(), 1u);
        std::packaged_task<void()> worker(ui.heldWorkers.front());
        std::future<void> done = worker.get_future();
        std::thread thread(std::move(worker));
        const bool finished = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!finished) {
            // A reader lets the blocked open go on, so that the test can end.
            close(open((root() / "pipe.txt").c_str(), O_RDONLY | O_NONBLOCK));
        }
        thread.join();
        EXPECT_TRUE(finished) << "the worker waited for a reader of the FIFO";

        EXPECT_EQ(test::readFile(folder.path() / "outside.txt"), "keep me");
        EXPECT_EQ(test::readFile(folder.path() / "photo.jpg"), "a photo");
        EXPECT_EQ(test::readFile(folder.path() / "Pictures" / "holiday.jpg"), "holiday");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "Pictures"),
                                fs::directory_iterator()),
                  1)
            << "nothing made through the link";
        EXPECT_TRUE(fs::is_symlink(root() / "link.txt"));
        EXPECT_TRUE(fs::is_regular_file(root() / "a..b"));
        EXPECT_TRUE(fs::is_regular_file(root() / "..x"));
        EXPECT_EQ(ui.caption(controls::kFailedRowsNote),
                  mirrorTree ? "未能创建 5 项" : "未能创建 4 项");
    }
    EXPECT_TRUE(fs::is_directory(root() / "..."));
}

// A folder the worker holds open that is moved away during the run receives no further
// entries: they are made at its path inside the mirror again. The worker may be working in
// that folder, or in another one and come back to it; a file already in the moved folder
// keeps its content.
TEST_F(MirrorFaultsTest, AHeldFolderMovedAwayReceivesNoFurtherEntries) {
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        int movedAfterReads;
    } cases[] = {
        {"while the worker is in it",
         {{"\\", "a", "0"},
          {"\\a\\", "1.txt", "1"},
          {"\\a\\", "3.txt", "1"},
          {"\\a\\", "4.txt", "1"}},
         2},
        {"while the worker is in another folder",
         {{"\\", "a", "0"},
          {"\\a\\", "1.txt", "1"},
          {"\\", "b", "0"},
          {"\\b\\", "2.txt", "1"},
          {"\\a\\", "3.txt", "1"},
          {"\\a\\", "4.txt", "1"}},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root());
        fs::remove_all(folder.path() / "moved");
        fs::create_directories(root());
        ui.setRows(c.rows);
        int reads = 0;
        ui.afterListRead = [&] {
            if (++reads == c.movedAfterReads) {
                fs::rename(root() / "a", folder.path() / "moved");
                test::writeFile(folder.path() / "moved" / "3.txt", "the user's file");
            }
        };
        MirrorWorkers workers = workersOn(root());
        workers.onMirrorButtonClicked();
        ui.afterListRead = nullptr;
        EXPECT_EQ(test::readFile(folder.path() / "moved" / "3.txt"), "the user's file");
        EXPECT_FALSE(fs::exists(folder.path() / "moved" / "4.txt"));
        EXPECT_TRUE(fs::is_regular_file(root() / "a" / "3.txt"));
        EXPECT_TRUE(fs::is_regular_file(root() / "a" / "4.txt"));
        EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "");
    }
}

// The mirror root itself may be a link: a user who moved the mirror to another disk.
TEST_F(MirrorFaultsTest, AMirrorRootThatIsALinkIsUsed) {
    fs::create_directories(folder.path() / "other disk");
    fs::create_directory_symlink(folder.path() / "other disk", root());
    ui.setRows({{"\\", "文件夹", "0"}, {"\\文件夹\\", "inside.txt", "1"}});
    MirrorWorkers workers = workersOn(root());
    workers.onMirrorButtonClicked();
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "other disk" / test::utf8Path("文件夹") /
                                    "inside.txt"));
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "");
}

// Linux holds names of at most 255 bytes; in UTF-8 a Chinese character takes three. Longer
// names are rows that can't be made: skipped and counted, the rest of the list goes on.
TEST_F(MirrorFaultsTest, NamesLongerThanTheFileSystemHoldsAreCountedAsFailedRows) {
    fs::create_directories(root());
    std::string fits;
    std::string tooLong;
    for (int i = 0; i < 85; ++i) {
        fits += "长"; // 255 bytes
    }
    tooLong = fits + "长";
    ui.setRows({{"\\", tooLong, "0"},
                {"\\", tooLong + ".txt", "1"},
                {"\\", fits, "1"},
                {"\\", "short.txt", "1"}});
    MirrorWorkers workers = workersOn(root());
    workers.onMirrorButtonClicked();
    EXPECT_TRUE(fs::is_regular_file(root() / fits));
    EXPECT_TRUE(fs::is_regular_file(root() / "short.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 2);
    EXPECT_EQ(ui.caption(controls::kMirrorProgress), "4/4");
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "未能创建 2 项");
}

} // namespace
} // namespace lindquay

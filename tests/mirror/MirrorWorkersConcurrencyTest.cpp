#include "mirror/MirrorWorkers.h"

#include "ScriptedUi.h"
#include "mirror/FolderRoutines.h"
#include "TempFolder.h"
#include "ui/ControlNames.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

std::vector<std::vector<std::string>> listOf(const std::string& tag, int folders, int filesEach) {
    std::vector<std::vector<std::string>> rows;
    for (int f = 0; f < folders; ++f) {
        const std::string folder = tag + std::to_string(f);
        rows.push_back({"\\", folder, "0"});
        for (int i = 0; i < filesEach; ++i) {
            rows.push_back({"\\" + folder + "\\", "f" + std::to_string(i), "1"});
        }
        rows.push_back({"\\..\\", "escape" + std::to_string(f), "1"});
    }
    return rows;
}

// Workers read the list on their own threads while the main thread reloads it twice.
TEST(MirrorWorkersConcurrentTest, WorkersBesideListReloadsStayInsideTheRootAndFinish) {
    test::TempFolder folder;
    fs::create_directories(folder.path() / "run" / "网盘本地镜像");
    test::ScriptedUi ui;
    ui.holdWorkers = true;
    MirrorWorkers workers(ui, folder.programPath("run/网盘本地镜像"));
    ui.setRows(listOf("a", 40, 25));
    workers.onMirrorButtonClicked();
    workers.onPlaceholderButtonClicked();
    ASSERT_EQ(ui.heldWorkers.size(), 2u);

    std::vector<std::thread> threads;
    for (auto& routine : ui.heldWorkers) {
        threads.emplace_back(routine);
    }
    for (const char* tag : {"b", "c"}) {
        ui.clearRows();
        ui.setRows(listOf(tag, 30, 20));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_TRUE(ui.isEnabled(controls::kMirrorButton));
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        const std::string relative = fs::relative(entry.path(), folder.path()).string();
        EXPECT_TRUE(relative.starts_with("run")) << relative;
        EXPECT_EQ(relative.find("escape"), std::string::npos) << relative;
    }
    // Every folder of the last list that a worker reached holds only names of some list.
    for (const auto& entry : fs::directory_iterator(folder.path() / "run" / "网盘本地镜像")) {
        const char tag = entry.path().filename().string().front();
        EXPECT_TRUE(tag == 'a' || tag == 'b' || tag == 'c') << entry.path();
    }
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

// Threads that make overlapping folder paths at the same moment: each finds a level made by
// another just before its own create, which is no failure, and no roll-back ever removes a
// level that another thread made.
TEST(FolderRoutinesConcurrentTest, OverlappingPathsAreAllMadeAndNoneIsRolledBack) {
    test::TempFolder folder;
    fs::create_directory(folder.path() / "m");
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::atomic<int> failures = 0;
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // The first piece, the base, is never made: it is the existing folder "m".
                std::string path = folder.programPath("m") + "\\r" + std::to_string(round) +
                                   "\\a\\b\\c\\t" + std::to_string(t) + "\\";
                start.arrive_and_wait();
                if (ensureFolderPath(path) < 0) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    int missing = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int t = 0; t < kThreads; ++t) {
            missing += fs::is_directory(folder.path() / "m" / ("r" + std::to_string(round)) / "a" /
                                        "b" / "c" / ("t" + std::to_string(t)))
                           ? 0
                           : 1;
        }
    }
    EXPECT_EQ(missing, 0);
}

// Placeholder workers and a mirror worker over one list, with no reload: afterwards every
// entry of the list is there.
TEST(MirrorWorkersConcurrentTest, OverlappingWorkersLeaveEveryEntryInPlace) {
    test::TempFolder folder;
    fs::create_directories(folder.path() / "镜像");
    std::vector<std::vector<std::string>> rows;
    for (int f = 0; f < 60; ++f) {
        // No leading separator: the placeholder workers make these folders level by level.
        const std::string parent = "d" + std::to_string(f) + "\\sub\\deeper\\";
        for (int i = 0; i < 4; ++i) {
            rows.push_back({parent, "f" + std::to_string(i), "1"});
        }
    }
    test::ScriptedUi ui;
    ui.holdWorkers = true;
    MirrorWorkers workers(ui, folder.programPath("镜像"));
    ui.setRows(rows);
    workers.onPlaceholderButtonClicked();
    workers.onMirrorButtonClicked();
    workers.onPlaceholderButtonClicked();
    std::vector<std::thread> threads;
    for (auto& routine : ui.heldWorkers) {
        threads.emplace_back(routine);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    int missing = 0;
    for (const auto& row : rows) {
        std::string relative = row[0] + row[1];
        std::replace(relative.begin(), relative.end(), '\\', '/');
        if (!fs::is_regular_file(folder.path() / "镜像" / relative)) {
            ++missing;
            ADD_FAILURE() << relative << " is missing";
        }
    }
    EXPECT_EQ(missing, 0);
}

} // namespace
} // namespace lindquay

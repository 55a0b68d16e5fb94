#include "mirror/MirrorWorkers.h"

#include "ScriptedUi.h"
#include "mirror/FolderRoutines.h"
#include "platform/MirrorRoot.h"
#include "TempFolder.h"
#include "ui/ControlNames.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    fs::create_directories(folder.path() / "run" / test::utf8Path("网盘本地镜像"));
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
        const std::string relative = test::genericUtf8Of(fs::relative(entry.path(), folder.path()));
        EXPECT_TRUE(relative.starts_with("run")) << relative;
        EXPECT_EQ(relative.find("escape"), std::string::npos) << relative;
    }
    // Every folder of the last list that a worker reached holds only names of some list.
    for (const auto& entry :
         fs::directory_iterator(folder.path() / "run" / test::utf8Path("网盘本地镜像"))) {
        const char tag = test::utf8Of(entry.path().filename()).front();
        EXPECT_TRUE(tag == 'a' || tag == 'b' || tag == 'c') << entry.path();
    }
}

// The list of one round: every name carries the round and says what it is ("r7d3" a folder,
// "r7f12" a file in it), so that a row put together from two lists leaves an entry in the mirror
// whose name and folder come from different rounds, or a file where a folder belongs.
std::vector<std::vector<std::string>> listOfRound(int round) {
    const std::string tag = "r" + std::to_string(round);
    std::vector<std::vector<std::string>> rows;
    for (int f = 0; f < 40; ++f) {
        const std::string folder = tag + "d" + std::to_string(f);
        rows.push_back({"\\", folder, "0"});
        for (int i = 0; i < 25; ++i) {
            rows.push_back({"\\" + folder + "\\", tag + "f" + std::to_string(i), "1"});
        }
    }
    return rows;
}

// The round a name of `listOfRound` carries, and the letter for what it is.
std::pair<std::string, char> roundAndKind(const std::string& name) {
    const std::size_t kind = name.find_first_of("df");
    return {name.substr(0, kind), kind == std::string::npos ? '?' : name[kind]};
}

// Both workers read the list while the main thread reloads it, round after round, with other
// texts each time, until the workers are done: every entry they made comes from one list.
TEST(MirrorWorkersConcurrentTest, RowsReadDuringReloadsOfChangingListsComeFromOneList) {
    test::TempFolder folder;
    fs::create_directories(folder.path() / test::utf8Path("镜像"));
    test::ScriptedUi ui;
    ui.holdWorkers = true;
    MirrorWorkers workers(ui, folder.programPath("镜像"));
    ui.setRows(listOfRound(0));
    workers.onMirrorButtonClicked();
    workers.onPlaceholderButtonClicked();
    ASSERT_EQ(ui.heldWorkers.size(), 2u);

    // The reloads start once the workers have made something of the first list, so that the
    // check below never passes on an empty mirror. From then on the workers wait for the first
    // reload, and every 50th read waits for the next one, so that even workers far faster than
    // the reloads read across many lists. No wait can outlast the reloads: they go on for as
    // long as a worker runs.
    const fs::path mirror = folder.path() / test::utf8Path("镜像");
    std::atomic<int> rounds = 0;
    std::atomic<int> reads = 0;
    std::atomic<int> running = 2;
    const auto waitForReloadAfter = [&rounds](int seen) {
        while (rounds.load() == seen) {
            std::this_thread::yield();
        }
    };
    ui.afterListRead = [&] {
        const int seen = rounds.load();
        if (seen == 0 ? !fs::is_empty(mirror) : reads.fetch_add(1) % 50 == 0) {
            waitForReloadAfter(seen);
        }
    };
    std::vector<std::thread> threads;
    for (auto& routine : ui.heldWorkers) {
        threads.emplace_back([&running, &routine] {
            routine();
            --running;
        });
    }
    while (running > 0) {
        if (rounds > 0 || !fs::is_empty(mirror)) {
            ui.setRows(listOfRound(rounds + 1));
            ++rounds;
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    int mixed = 0;
    int files = 0;
    for (const auto& top : fs::directory_iterator(folder.path() / test::utf8Path("镜像"))) {
        const auto [round, kind] = roundAndKind(test::utf8Of(top.path().filename()));
        if (kind != 'd' || !top.is_directory()) {
            ++mixed;
            ADD_FAILURE() << top.path().filename() << " at the root";
            continue;
        }
        for (const auto& inner : fs::directory_iterator(top.path())) {
            const auto [innerRound, innerKind] =
                roundAndKind(test::utf8Of(inner.path().filename()));
            ++files;
            if (innerRound != round || innerKind != 'f' || !inner.is_regular_file()) {
                ++mixed;
                ADD_FAILURE() << top.path().filename() << " holds " << inner.path().filename();
            }
        }
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(files, 0);
    EXPECT_GT(rounds, 1) << "the list was reloaded while the workers ran";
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
#ifdef _WIN32
    // Each call costs Wine many round trips to its server: fewer rounds, each the same race.
    constexpr int kRounds = 100;
#else
    constexpr int kRounds = 300;
#endif
    std::atomic<int> failures = 0;
    // The threads of a round start together through a spinning rendezvous: under Wine,
    // std::barrier once left threads waiting inside the threads library for good.
    std::atomic<int> arrived = 0;
    const auto startRound = [&arrived](int round) {
        arrived.fetch_add(1);
        while (arrived.load() < kThreads * (round + 1)) {
            std::this_thread::yield();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            MirrorRoot root(folder.programPath("m"));
            for (int round = 0; round < kRounds; ++round) {
                // The first piece, the base, is never made: it is the existing folder "m".
                std::string path = folder.programPath("m") + "\\r" + std::to_string(round) +
                                   "\\a\\b\\c\\t" + std::to_string(t) + "\\";
                startRound(round);
                if (ensureFolderPath(root, path) < 0) {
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
    fs::create_directories(folder.path() / test::utf8Path("镜像"));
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
        if (!fs::is_regular_file(folder.path() / test::utf8Path("镜像") / relative)) {
            ++missing;
            ADD_FAILURE() << relative << " is missing";
        }
    }
    EXPECT_EQ(missing, 0);
}

} // namespace
} // namespace lindquay

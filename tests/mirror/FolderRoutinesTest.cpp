#include "mirror/FolderRoutines.h"

#include "SymbolicLink.h"
#include "TempFolder.h"
#include "text/Encoding.h"

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

class FolderRoutinesTest : public testing::Test {
protected:
    FolderRoutinesTest() { fs::create_directory(root()); }

    fs::path root() const { return folder.path() / test::utf8Path("网盘本地镜像"); }
    // The mirror root as the routines see it, with more path after it (UTF-8 in, GB18030 out).
    std::string under(const std::string& rest) const {
        return folder.programPath("网盘本地镜像") + gb18030(rest);
    }
    // Every entry below the root, "/"-separated, folders with a trailing "/".
    std::set<std::string> tree() const {
        std::set<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root())) {
            entries.insert(test::genericUtf8Of(fs::relative(entry.path(), root())) +
                           (entry.is_directory() ? "/" : ""));
        }
        return entries;
    }

    test::TempFolder folder;
    const std::string tooLong = std::string(300, 'c'); // the file system refuses such a name
};

TEST_F(FolderRoutinesTest, ParentFolderOfKeepsTheLastBackslash) {
    EXPECT_EQ(parentFolderOf("a\\b\\c.txt"), "a\\b\\");
    EXPECT_EQ(parentFolderOf("c.txt"), "");
    EXPECT_EQ(parentFolderOf("a\\b\\"), "a\\b\\");
    EXPECT_EQ(parentFolderOf("a\\\xD4\x5C"), "a\\") << "0xD4 0x5C is one character";
}

TEST_F(FolderRoutinesTest, EnsureFolderPathReportsAndRewritesTheText) {
    struct Case {
        const char* what;
        std::string path;
        std::int32_t result;
        std::string textAfter;
        std::set<std::string> treeAfter;
    };
    const std::string r = under("");
    const Case cases[] = {
        {"empty", "", -1, "", {}},
        {"blanks", gb18030("  　 "), -1, gb18030("  　 "), {}},
        {"existing with separator", r + "\\", 0, r + "\\", {}},
        {"existing without separator", r, 0, r + "\\", {}},
        {"two missing levels", under("\\a\\b\\"), 1, under("\\a\\b\\"), {"a/", "a/b/"}},
        {"chinese levels", under("\\文档\\旧"), 1, under("\\文档\\旧\\"), {"文档/", "文档/旧/"}},
        {"doubled separator", under("\\\\apps\\x"), -1, under("\\\\apps\\x"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root());
        fs::create_directory(root());
        std::string path = c.path;
        EXPECT_EQ(ensureFolderPath(under(""), path), c.result);
        EXPECT_EQ(path, c.textAfter);
        EXPECT_EQ(tree(), c.treeAfter);
    }
}

TEST_F(FolderRoutinesTest, EnsureFolderPathRemovesOnlyWhatItCreated) {
    // a and b are made, c is refused: a goes again, with b inside.
    std::string path = under("\\a\\b\\" + tooLong);
    EXPECT_EQ(ensureFolderPath(under(""), path), -1);
    EXPECT_EQ(path, under("\\a\\b\\" + tooLong));
    EXPECT_TRUE(tree().empty());

    // a existed (with a file in it): nothing the call did not make is removed.
    test::writeFile(root() / "a" / "keep.txt", "data");
    path = under("\\a\\b\\" + tooLong);
    EXPECT_EQ(ensureFolderPath(under(""), path), -1);
    EXPECT_EQ(tree(), (std::set<std::string>{"a/", "a/keep.txt"}));

    // The first level fails: nothing to remove.
    path = under("\\" + tooLong + "\\x\\");
    EXPECT_EQ(ensureFolderPath(under(""), path), -1);
    EXPECT_EQ(path, under("\\" + tooLong + "\\x")) << "the trailing separator stays removed";

    // A level that is a file counts as missing, and making it fails.
    path = under("\\a\\keep.txt\\y");
    EXPECT_EQ(ensureFolderPath(under(""), path), -1);
    EXPECT_EQ(tree(), (std::set<std::string>{"a/", "a/keep.txt"}));
}

TEST_F(FolderRoutinesTest, EnsureFolderPathWithoutBackslashMakesNothing) {
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    std::string path = "Q";
    EXPECT_EQ(ensureFolderPath("Q", path), 1);
    EXPECT_EQ(path, "Q\\");
    EXPECT_FALSE(fs::exists(folder.path() / "Q"));
    fs::current_path(before);
}

TEST_F(FolderRoutinesTest, CreateSizedFileMakesCutsAndRefuses) {
    test::writeFile(root() / "full.txt", "some data");
    EXPECT_EQ(createSizedFile(under(""), under("\\full.txt"), 0), 1);
    EXPECT_EQ(fs::file_size(root() / "full.txt"), 0u);

    EXPECT_EQ(createSizedFile(under(""), under("\\新\\文件夹\\报告.pdf"), 0), 1)
        << "folders made first";
    EXPECT_EQ(fs::file_size(root() / test::utf8Path("新") / test::utf8Path("文件夹") /
                            test::utf8Path("报告.pdf")),
              0u);

    EXPECT_EQ(createSizedFile(under(""), under("\\sized.bin"), 5), 1);
    EXPECT_EQ(fs::file_size(root() / "sized.bin"), 5u);

    fs::create_directory(root() / "dir");
    test::writeFile(root() / "dir" / "inside", "x");
    EXPECT_EQ(createSizedFile(under(""), under("\\dir"), 0), -1);
    EXPECT_TRUE(fs::is_directory(root() / "dir"));
    EXPECT_EQ(test::readFile(root() / "dir" / "inside"), "x");

    EXPECT_EQ(createSizedFile(under(""), under("\\" + tooLong + "\\f"), 0), -1);
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

// A call whose last level can't be made rolls back only the levels it made, each only while
// empty; a call beside it that wants one of those levels, or a folder inside one, never has
// its success undone.
TEST(FolderRoutinesConcurrentTest, ARollBackNeverRemovesWhatAnotherCallMade) {
    test::TempFolder folder;
    const fs::path root = folder.path() / "m";
    fs::create_directory(root);
    const std::string rootText = folder.programPath("m");
#ifdef _WIN32
    // Each call costs Wine many round trips to its server: fewer rounds, each the same race.
    constexpr int kRounds = 500;
#else
    constexpr int kRounds = 2000;
#endif
    std::vector<int> vanished;
    std::atomic<int> rolledBack = 0;
    // Both calls of a round start together, through a spinning rendezvous that keeps the
    // test's own waiting out of what is tested (under Wine the test once hung with both
    // threads waiting inside the threads library).
    std::atomic<int> arrived = 0;
    const auto startRound = [&arrived](int round) {
        arrived.fetch_add(1);
        while (arrived.load() < 2 * (round + 1)) {
            std::this_thread::yield();
        }
    };
    std::thread failing([&] {
        for (int round = 0; round < kRounds; ++round) {
            std::string path =
                rootText + "\\r" + std::to_string(round) + "\\a\\" + std::string(300, 'x') + "\\";
            startRound(round);
            if (ensureFolderPath(rootText, path) < 0) {
                ++rolledBack;
            }
        }
    });
    std::vector<int> made;
    for (int round = 0; round < kRounds; ++round) {
        // Exactly the levels the failing call makes, or a level inside them.
        std::string path =
            rootText + "\\r" + std::to_string(round) + (round % 2 == 0 ? "\\a\\" : "\\a\\kept\\");
        startRound(round);
        if (ensureFolderPath(rootText, path) >= 0) {
            made.push_back(round);
        }
    }
    failing.join();
    // Looked at once both are done: a roll-back may come after the other call has returned.
    for (const int round : made) {
        const fs::path made = root / ("r" + std::to_string(round)) / "a";
        if (!fs::is_directory(round % 2 == 0 ? made : made / "kept")) {
            vanished.push_back(round);
        }
    }
    EXPECT_EQ(rolledBack, kRounds) << "every call of the failing thread rolled back";
    EXPECT_EQ(vanished, std::vector<int>())
        << "a folder reported made was removed by the other call's roll-back (rounds listed; "
           "odd ones wanted \"kept\" inside the level)";
}

// A link on the way is never gone through, neither to make levels nor to roll them back.
TEST(FolderRoutinesRollBackTest, ALinkOnThePathIsNeverGoneThrough) {
    test::TempFolder folder;
    const fs::path root = folder.path() / "m";
    fs::create_directories(folder.path() / "elsewhere" / "b");
    fs::create_directory(root);
    // The roll-back would remove "a\b" then "a"; "a" is a link to a folder holding an empty "b".
    ASSERT_TRUE(test::makeSymbolicLink(folder.path() / "elsewhere", root / "a"));
    std::string path = folder.programPath("m") + "\\a\\b\\c\\";
    EXPECT_EQ(ensureFolderPath(folder.programPath("m"), path), -1);
    EXPECT_TRUE(fs::is_directory(folder.path() / "elsewhere" / "b"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "elsewhere" / "b")) << "nothing made through it";
}

} // namespace
} // namespace lindquay

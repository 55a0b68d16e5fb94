#include "mirror/FolderRoutines.h"

#include "platform/MirrorRoot.h"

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

// The mirror root is made before the test opens it.
struct MadeRoot {
    explicit MadeRoot(const fs::path& root) { fs::create_directory(root); }
};

class FolderRoutinesTest : public testing::Test {
protected:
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
    MadeRoot made{root()};
    MirrorRoot mirror{folder.programPath("网盘本地镜像")};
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
        {"doubled separator",
         under("\\\\apps\\x"),
         1,
         under("\\\\apps\\x\\"),
         {"apps/", "apps/x/"}},
        {"dot levels", under("\\.\\d\\.\\e"), 1, under("\\.\\d\\.\\e\\"), {"d/", "d/e/"}},
        {"a .. level", under("\\d\\..\\..\\x"), -1, under("\\d\\..\\..\\x"), {}},
        {"outside the root", "elsewhere\\a", -1, "elsewhere\\a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(root())) {
            fs::remove_all(entry.path());
        }
        // A root of the case's own: on Windows an open root holds the folders it has proven,
        // which can't be removed meanwhile.
        MirrorRoot caseRoot(folder.programPath("网盘本地镜像"));
        std::string path = c.path;
        EXPECT_EQ(ensureFolderPath(caseRoot, path), c.result);
        EXPECT_EQ(path, c.textAfter);
        EXPECT_EQ(tree(), c.treeAfter);
    }
}

TEST_F(FolderRoutinesTest, EnsureFolderPathRemovesOnlyWhatItCreated) {
    // a and b are made, c is refused: a goes again, with b inside.
    std::string path = under("\\a\\b\\" + tooLong);
    EXPECT_EQ(ensureFolderPath(mirror, path), -1);
    EXPECT_EQ(path, under("\\a\\b\\" + tooLong));
    EXPECT_TRUE(tree().empty());

    // a existed (with a file in it): nothing the call did not make is removed.
    test::writeFile(root() / "a" / "keep.txt", "data");
    path = under("\\a\\b\\" + tooLong);
    EXPECT_EQ(ensureFolderPath(mirror, path), -1);
    EXPECT_EQ(tree(), (std::set<std::string>{"a/", "a/keep.txt"}));

    // The first level fails: nothing to remove.
    path = under("\\" + tooLong + "\\x\\");
    EXPECT_EQ(ensureFolderPath(mirror, path), -1);
    EXPECT_EQ(path, under("\\" + tooLong + "\\x")) << "the trailing separator stays removed";

    // A level that is a file counts as missing, and making it fails.
    path = under("\\a\\keep.txt\\y");
    EXPECT_EQ(ensureFolderPath(mirror, path), -1);
    EXPECT_EQ(tree(), (std::set<std::string>{"a/", "a/keep.txt"}));
}

TEST(FolderRoutinesRootTest, WithoutTheMirrorRootNothingIsMade) {
    test::TempFolder folder;
    MirrorRoot missing(folder.programPath("Q"));
    std::string path = folder.programPath("Q");
    EXPECT_EQ(ensureFolderPath(missing, path), -1);
    EXPECT_EQ(createSizedFile(missing, folder.programPath("Q") + "\\a.txt"), -1);
    EXPECT_FALSE(fs::exists(folder.path() / "Q"));
}

// A placeholder is made empty; a regular file already there is the user's and stays exactly as
// it is, whatever it holds.
TEST_F(FolderRoutinesTest, CreateSizedFileMakesPlaceholdersAndKeepsWhatIsThere) {
    test::writeFile(root() / "full.txt", "some data");
    EXPECT_EQ(createSizedFile(mirror, under("\\full.txt")), 1);
    EXPECT_EQ(test::readFile(root() / "full.txt"), "some data");

    EXPECT_EQ(createSizedFile(mirror, under("\\新\\文件夹\\报告.pdf")), 1) << "folders made first";
    EXPECT_EQ(fs::file_size(root() / test::utf8Path("新") / test::utf8Path("文件夹") /
                            test::utf8Path("报告.pdf")),
              0u);

    fs::create_directory(root() / "dir");
    test::writeFile(root() / "dir" / "inside", "x");
    EXPECT_EQ(createSizedFile(mirror, under("\\dir")), -1);
    EXPECT_TRUE(fs::is_directory(root() / "dir"));
    EXPECT_EQ(test::readFile(root() / "dir" / "inside"), "x");

    EXPECT_EQ(createSizedFile(mirror, under("\\" + tooLong + "\\f")), -1);
    EXPECT_EQ(tree(), (std::set<std::string>{"dir/", "dir/inside", "full.txt", "新/", "新/文件夹/",
                                             "新/文件夹/报告.pdf"}));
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
        MirrorRoot failingRoot(rootText);
        for (int round = 0; round < kRounds; ++round) {
            std::string path =
                rootText + "\\r" + std::to_string(round) + "\\a\\" + std::string(300, 'x') + "\\";
            startRound(round);
            if (ensureFolderPath(failingRoot, path) < 0) {
                ++rolledBack;
            }
        }
    });
    std::vector<int> made;
    MirrorRoot madeRoot(rootText);
    for (int round = 0; round < kRounds; ++round) {
        // Exactly the levels the failing call makes, or a level inside them.
        std::string path =
            rootText + "\\r" + std::to_string(round) + (round % 2 == 0 ? "\\a\\" : "\\a\\kept\\");
        startRound(round);
        if (ensureFolderPath(madeRoot, path) >= 0) {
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
    MirrorRoot mirror(folder.programPath("m"));
    EXPECT_EQ(ensureFolderPath(mirror, path), -1);
    EXPECT_TRUE(fs::is_directory(folder.path() / "elsewhere" / "b"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "elsewhere" / "b")) << "nothing made through it";
}

} // namespace
} // namespace lindquay

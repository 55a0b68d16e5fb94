#include "platform/NewFileBatch.h"

#include "SymbolicLink.h"
#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>

// The batched creates on Linux, through io_uring where the kernel gives it and through plain
// calls where it doesn't (the whole suite also runs with LINDQUAY_PLAIN_CALLS set).
namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Outcome = NewFileBatch::Outcome;

class NewFileBatchTest : public testing::Test {
protected:
    NewFileBatchTest() {
        fs::create_directories(root / "folder");
        fs::create_directories(folder.path() / "outside");
        test::writeFile(root / "full.txt", "content");
        test::writeFile(folder.path() / "outside" / "target.txt", "keep me");
        test::makeSymbolicLink(folder.path() / "outside", root / "link-to-folder");
        test::makeSymbolicLink(folder.path() / "outside" / "new.txt", root / "dangling");
        mkfifo((root / "fifo").c_str(), 0666);
    }

    std::string below(const std::string& name) const { return folder.programPath("root/" + name); }

    // The files this process's rings hold in their slots, as the kernel lists them.
    static int filesHeldInRings() {
        int held = 0;
        for (const auto& info : fs::directory_iterator("/proc/self/fdinfo")) {
            std::ifstream lines(info.path());
            bool inFiles = false;
            for (std::string line; std::getline(lines, line);) {
                if (line.starts_with("UserFiles:")) {
                    inFiles = true;
                } else if (inFiles && std::regex_search(line, std::regex("^\\s*[0-9]+: "))) {
                    ++held;
                } else {
                    inFiles = false;
                }
            }
        }
        return held;
    }

    test::TempFolder folder;
    fs::path root = folder.path() / "root";
};

// What each create answers, in the order the files were added, and that nothing goes through a
// link or lands outside the root, whether the batch is sent at once or piece by piece.
TEST_F(NewFileBatchTest, EachFileIsMadeNewOnlyBelowTheRootAndNeverThroughALink) {
    const struct {
        const char* name;
        Outcome outcome;
    } cases[] = {
        {"folder", Outcome::kExists},
        {"new.txt", Outcome::kMade},
        {"folder\\inside.txt", Outcome::kMade},
        {"full.txt", Outcome::kExists},
        {"fifo", Outcome::kExists},
        {"dangling", Outcome::kExists},
        {"missing\\a.txt", Outcome::kNoFolder},
        {"link-to-folder\\new.txt", Outcome::kFailed},
        {"..\\outside\\escape.txt", Outcome::kFailed},
    };
    const OpenRoot open(folder.programPath("root"));
    NewFileBatch batch(open);
    for (const auto& c : cases) {
        ASSERT_TRUE(batch.add(below(c.name))) << c.name;
    }
    const std::vector<Outcome> outcomes = batch.send();
    ASSERT_EQ(outcomes.size(), std::size(cases));
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i], cases[i].outcome) << cases[i].name;
    }
    EXPECT_EQ(fs::file_size(root / "new.txt"), 0u);
    EXPECT_EQ(fs::file_size(root / "folder" / "inside.txt"), 0u);
    EXPECT_EQ(test::readFile(root / "full.txt"), "content");
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.path() / "outside"), fs::directory_iterator()),
        1)
        << "nothing made outside the root";
    EXPECT_TRUE(batch.send().empty()) << "a sent batch is empty";
    RecordProperty("io_uring", batch.isBatched() ? "yes" : "no");
}

// A batch takes only as many files as it holds; the caller sends and goes on. Every file of a
// long run is made, and none is held open afterwards.
TEST_F(NewFileBatchTest, AFullBatchTakesNoMoreUntilItIsSentAndEveryFileIsMade) {
    const OpenRoot open(folder.programPath("root"));
    NewFileBatch batch(open);
    int made = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::string path = below("folder\\" + std::to_string(i));
        if (!batch.add(path)) {
            ASSERT_TRUE(batch.isFull());
            for (const Outcome outcome : batch.send()) {
                made += outcome == Outcome::kMade ? 1 : 0;
            }
            ASSERT_TRUE(batch.add(path));
        }
    }
    for (const Outcome outcome : batch.send()) {
        made += outcome == Outcome::kMade ? 1 : 0;
    }
    EXPECT_EQ(made, 1000);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "folder"), fs::directory_iterator()),
              1000);
    EXPECT_EQ(filesHeldInRings(), 0) << "the files a batch made are closed when it is sent";
}

// Files that can't be made at once are made again when the batch is sent: a file at the place of
// a folder that a queued file needs would be made first, so it waits for the batch.
TEST_F(NewFileBatchTest, AFileWhereAQueuedFileNeedsAFolderIsTakenOnlyAfterTheBatch) {
    const OpenRoot open(folder.programPath("root"));
    NewFileBatch batch(open);
    ASSERT_TRUE(batch.add(below("d\\f1")));
    EXPECT_FALSE(batch.add(below("d")));
    EXPECT_FALSE(batch.add(below(".\\d")));
    EXPECT_TRUE(batch.add(below("d2"))) << "only the folders on the way wait";
    EXPECT_EQ(batch.send(), (std::vector<Outcome>{Outcome::kNoFolder, Outcome::kMade}));
    EXPECT_TRUE(batch.add(below("d")));
    EXPECT_EQ(batch.send(), std::vector<Outcome>{Outcome::kMade});
}

TEST_F(NewFileBatchTest, APathOutsideTheRootOrNamingAFolderIsNotTaken) {
    const OpenRoot open(folder.programPath("root"));
    NewFileBatch batch(open);
    EXPECT_FALSE(batch.add(folder.programPath("elsewhere.txt")));
    EXPECT_FALSE(batch.add(below("folder\\")));
    EXPECT_FALSE(batch.add(folder.programPath("root")));
    EXPECT_TRUE(batch.send().empty());
}

} // namespace
} // namespace lindquay

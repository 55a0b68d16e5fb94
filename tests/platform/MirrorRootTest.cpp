#include "platform/MirrorRoot.h"

#include "TempFolder.h"
#include "text/Encoding.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

// The mirror root's contract, the same on both hosts.
namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Outcome = EntryOutcome;

#ifdef _WIN32
// Windows does not say whether something else stands at the place or the create failed.
constexpr Outcome kBlocked = Outcome::kFailed;
#else
constexpr Outcome kBlocked = Outcome::kBlocked;
#endif

class MirrorRootTest : public testing::Test {
protected:
    MirrorRootTest() { fs::create_directories(rootPath()); }
    fs::path rootPath() const { return folder.path() / test::utf8Path("网盘本地镜像"); }
    std::string rootText() const { return folder.programPath("网盘本地镜像"); }

    test::TempFolder folder;
};

// A name of `length` characters that each take three bytes in UTF-8.
std::string longName(int length) {
    std::string name;
    for (int i = 0; i < length; ++i) {
        name += "长";
    }
    return name;
}

TEST_F(MirrorRootTest, EachCallAnswersWhatBecameOfItsEntry) {
    MirrorRoot root(rootText());
    ASSERT_TRUE(root);
    const struct {
        const char* what;
        bool file;
        std::string below; // UTF-8
        Outcome outcome;
    } cases[] = {
        {"a folder with its levels", false, "\\照片\\2024\\", Outcome::kMade},
        {"the same folder again", false, "\\照片\\2024", Outcome::kExisted},
        {"runs of separators and dots", false, "//照片\\\\.\\2024\\夏", Outcome::kMade},
        {"a file in it", true, "\\照片\\2024\\合影.jpg", Outcome::kMade},
        {"the same file again", true, "\\照片\\2024\\合影.jpg", Outcome::kExisted},
        {"a file with its folders", true, "\\new\\deep\\b.txt", Outcome::kMade},
        {"a file where a folder is", true, "\\照片", kBlocked},
        {"a folder where a file is", false, "\\照片\\2024\\合影.jpg", kBlocked},
        {"a folder below a file", false, "\\照片\\2024\\合影.jpg\\x", kBlocked},
        {"a file that ends in a separator", true, "\\照片\\", Outcome::kNoEntry},
        {"a file named .", true, "\\照片\\.", Outcome::kNoEntry},
        {"the root as a file", true, "", Outcome::kNoEntry},
        {"a .. name", false, "\\照片\\..\\x", Outcome::kNoEntry},
        {"a .. name for a file", true, "\\..\\x.txt", Outcome::kNoEntry},
        {"a name too long", true, "\\" + longName(86), Outcome::kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string below = gb18030(c.below);
        EXPECT_EQ(c.file ? root.makeFile(below) : root.makeFolders(below), c.outcome);
    }
    EXPECT_TRUE(fs::is_directory(rootPath() / test::utf8Path("照片/2024/夏")));
    EXPECT_EQ(fs::file_size(rootPath() / test::utf8Path("照片/2024/合影.jpg")), 0u);
    EXPECT_EQ(fs::file_size(rootPath() / "new" / "deep" / "b.txt"), 0u);
    EXPECT_FALSE(fs::exists(folder.path() / "x"));
    EXPECT_FALSE(fs::exists(folder.path() / "x.txt"));
}

// A placeholder the user has filled since (a download saved over it, notes typed into it) is
// the user's: neither way of making files opens it for writing, and it counts as there.
TEST_F(MirrorRootTest, AFileTheUserFilledIsLeftExactlyAsItIs) {
    test::writeFile(rootPath() / "docs" / "notes.txt", "the user's notes");
    test::writeFile(rootPath() / "docs" / "empty.txt", "");
    MirrorRoot root(rootText());
    EXPECT_EQ(root.makeFile("\\docs\\notes.txt"), Outcome::kExisted);
    root.queueFile("\\docs\\notes.txt", 1);
    root.queueFile("\\docs\\empty.txt", 2);
    const std::span<const QueuedOutcome> done = root.finishAll();
    ASSERT_EQ(done.size(), 2u);
    for (const QueuedOutcome& file : done) {
        EXPECT_EQ(file.outcome, Outcome::kExisted) << "tag " << file.tag;
    }
    EXPECT_EQ(test::readFile(rootPath() / "docs" / "notes.txt"), "the user's notes");
}

// Only the levels the call made go again when a deeper one can't be made, each only while it
// is empty; a level that was there before stays, with what is in it.
TEST_F(MirrorRootTest, ARollBackRemovesOnlyTheEmptyLevelsItsOwnCallMade) {
    test::writeFile(rootPath() / "kept" / "inside.txt", "x");
    MirrorRoot root(rootText());
    EXPECT_EQ(root.makeFolders(gb18030("\\kept\\new\\newer\\" + longName(86))), Outcome::kFailed);
    EXPECT_EQ(root.makeFile(gb18030("\\other\\" + longName(86) + "\\a.txt")), Outcome::kFailed);
    EXPECT_TRUE(fs::exists(rootPath() / "kept" / "inside.txt"));
    EXPECT_FALSE(fs::exists(rootPath() / "kept" / "new"));
    EXPECT_FALSE(fs::exists(rootPath() / "other"));
}

// Queued files take effect as if made one after another in the order asked, across batches:
// a folder asked at a queued file's place finds the file, a file asked where a queued file
// needs a folder finds the folder.
TEST_F(MirrorRootTest, QueuedFilesTakeEffectInTheOrderAsked) {
    MirrorRoot root(rootText());
    std::map<std::uint64_t, Outcome> outcomes;
    const auto take = [&](std::span<const QueuedOutcome> done) {
        for (const QueuedOutcome& file : done) {
            EXPECT_TRUE(outcomes.emplace(file.tag, file.outcome).second) << "tag " << file.tag;
        }
    };
    std::uint64_t tag = 0;
    for (int i = 0; i < 700; ++i) {
        root.queueFile("\\many\\" + std::to_string(i % 7) + "\\" + std::to_string(i) + ".txt",
                       ++tag);
        take(root.finished());
    }
    root.queueFile("\\f", ++tag);
    EXPECT_EQ(root.makeFolders("\\f\\g"), kBlocked);
    root.queueFile("\\m\\n.txt", ++tag);
    root.queueFile("\\m", ++tag);
    take(root.finished());
    take(root.finishAll());
    ASSERT_EQ(outcomes.size(), tag);
    for (std::uint64_t made = 1; made <= 702; ++made) {
        EXPECT_EQ(outcomes[made], Outcome::kMade) << "tag " << made;
    }
    EXPECT_EQ(outcomes[tag], kBlocked);
    EXPECT_TRUE(fs::is_regular_file(rootPath() / "many" / "6" / "699.txt"));
    EXPECT_TRUE(fs::is_regular_file(rootPath() / "f"));
    EXPECT_TRUE(fs::is_regular_file(rootPath() / "m" / "n.txt"));
}

#ifndef _WIN32
// Wine names every file by its whole Linux path, which can't pass 4,095 bytes: this is Linux's.
// A path longer than one system call takes is made level by level below the open root, by
// every call; so is a file queued there. What is there afterwards is asked of the root itself:
// the standard library can't name such a path.
TEST_F(MirrorRootTest, EntriesFarBelowTheRootAreMadeLevelByLevel) {
    std::string below;
    while (below.size() < 4200) {
        below += "\\" + longName(40); // 120 bytes a level in UTF-8
    }
    below = gb18030(below);
    MirrorRoot root(rootText());
    EXPECT_EQ(root.makeFolders(below), Outcome::kMade);
    EXPECT_EQ(root.makeFolders(below), Outcome::kExisted);
    EXPECT_EQ(root.makeFile(below + "\\a.txt"), Outcome::kMade);
    EXPECT_EQ(root.makeFile(below + "\\a.txt"), Outcome::kExisted);
    EXPECT_EQ(root.makeFolders(below + "\\a.txt"), kBlocked);
    root.queueFile(below + "\\new\\b.txt", 1);
    const std::span<const QueuedOutcome> done = root.finishAll();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done.front().outcome, Outcome::kMade);
    EXPECT_EQ(root.makeFile(below + "\\new\\b.txt"), Outcome::kExisted);
}
#endif

TEST_F(MirrorRootTest, WithoutItsRootEveryCallFails) {
    MirrorRoot root(folder.programPath("missing"));
    EXPECT_FALSE(root);
    EXPECT_EQ(root.makeFolders("\\a"), Outcome::kFailed);
    EXPECT_EQ(root.makeFile("\\a.txt"), Outcome::kFailed);
    root.queueFile("\\b.txt", 7);
    const std::span<const QueuedOutcome> done = root.finishAll();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done.front().outcome, Outcome::kFailed);
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

} // namespace
} // namespace lindquay

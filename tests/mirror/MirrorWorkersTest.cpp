#include "mirror/MirrorWorkers.h"

#include "ScriptedUi.h"
#include "TempFolder.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#ifdef _WIN32
#include <windows.h>
#endif

namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Entries = std::set<std::string>;

class MirrorWorkersTest : public testing::Test {
protected:
    MirrorWorkersTest() {
        fs::create_directories(root());
        // Something outside the mirror that hostile rows aim at.
        test::writeFile(folder.path() / "outside.txt", "keep me");
        test::writeFile(folder.path() / "run" / "BaiduYunCacheFileV0.db", "db");
    }

    fs::path root() const { return folder.path() / "run" / test::utf8Path("网盘本地镜像"); }
    Entries tree(const fs::path& top) const {
        Entries entries;
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            entries.insert(test::genericUtf8Of(fs::relative(entry.path(), top)) +
                           (entry.is_directory() ? "/" : ""));
        }
        return entries;
    }

    static Entries outsideTheMirror(Entries entries) {
        std::erase_if(entries,
                      [](const std::string& e) { return e.starts_with("run/网盘本地镜像/"); });
        return entries;
    }

    test::TempFolder folder;
    test::ScriptedUi ui;
    MirrorWorkers workers{ui, folder.programPath("run/网盘本地镜像")};
};

// parent_path, server_filename, file_size
const std::vector<std::vector<std::string>> kRows = {
    {"\\", "docs", "0"},
    {"\\docs\\", "old", "0"},
    {"\\docs\\", "a.txt", "1024"},
    {"\\docs", "b.txt", "5"},            // no trailing separator: runs into the name
    {"\\照片\\2024\\", "合影.jpg", "7"}, // parent folders not listed before
    {"\\", "empty-size", ""},            // an empty size is a file
    {"\\", "double-zero", "00"},         // so is "00"
    {"\\\\", "twice", "0"},              // a doubled separator right after the root
    {"\\..\\..\\", "outside.txt", "1"},
    {"..\\", "escape", "0"},
    {"\\a\\..\\..\\", "b", "1"},
    {"\\x/../../", "outside.txt", "1"},
    {"\\", "../outside.txt", "1"},
    {"\\..", "x", "1"},
};

TEST_F(MirrorWorkersTest, MirrorTreeBuildsEveryFolderAndPlaceholderInsideTheRootOnly) {
    ui.setRows(kRows);
    // A placeholder of an earlier run that the user has filled since: the user's, left as it is.
    test::writeFile(root() / "empty-size", "the user's content");
    const Entries before = outsideTheMirror(tree(folder.path()));
    workers.onMirrorButtonClicked();

    EXPECT_EQ(tree(root()),
              (Entries{"docs/", "docs/old/", "docs/a.txt", "docsb.txt", "照片/", "照片/2024/",
                       "照片/2024/合影.jpg", "empty-size", "double-zero", "twice/"}));
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
        if (entry.is_regular_file() && entry.path().filename() != "empty-size") {
            EXPECT_EQ(entry.file_size(), 0u) << entry.path();
        }
    }
    EXPECT_EQ(test::readFile(root() / "empty-size"), "the user's content");
    EXPECT_EQ(test::readFile(folder.path() / "outside.txt"), "keep me");
    EXPECT_EQ(outsideTheMirror(tree(folder.path())), before)
        << "nothing made outside the mirror root";

    const std::vector<std::string> log = ui.log();
    ASSERT_EQ(log.size(), 3u + kRows.size() + 2);
    EXPECT_EQ(log[0], "disable 按钮1");
    EXPECT_EQ(log[1], "caption 状态条1_2: ") << "the count of an earlier run is cleared";
    EXPECT_EQ(log[2], "start worker");
    EXPECT_EQ(log[3 + 2], "caption 标签2: 3/14");
    // The six rows that would leave the root were not made: the progress label keeps its
    // count, and the status bar says how many rows are missing.
    EXPECT_EQ(log[log.size() - 2], "caption 状态条1_2: 未能创建 6 项");
    EXPECT_EQ(log.back(), "enable 按钮1");
    EXPECT_EQ(ui.caption(controls::kMirrorProgress), "14/14");
}

TEST_F(MirrorWorkersTest, PlaceholdersSkipFolderRowsAndMakeOnlyWhatFilesNeed) {
    ui.setRows(kRows);
    test::writeFile(root() / "docs" / "a.txt", "content");
    workers.onPlaceholderButtonClicked();

    // Each file gets the folders it needs, and no folder row is made for its own sake.
    EXPECT_EQ(tree(root()), (Entries{"docs/", "docs/a.txt", "docsb.txt", "empty-size",
                                     "double-zero", "照片/", "照片/2024/", "照片/2024/合影.jpg"}));
    EXPECT_EQ(test::readFile(root() / "docs" / "a.txt"), "content") << "the user's file stays";
    EXPECT_EQ(test::readFile(folder.path() / "outside.txt"), "keep me");
    // The five file rows that would leave the root were not made.
    EXPECT_EQ(ui.caption(controls::kPlaceholderProgress), "14/14");
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "未能创建 5 项");
    EXPECT_EQ(ui.log()[1], "start worker") << "no button changes";
}

// A row says what it is by its isdir cell: an empty file of the drive stays a file, and a
// folder with a size is a folder. Only a row without a usable isdir is taken by its size.
TEST_F(MirrorWorkersTest, ARowIsAFolderOrAFileAsItsIsDirSays) {
    // parent_path, server_filename, file_size, isdir
    ui.setRows({{"\\", "pkg", "0", "1"},
                {"\\pkg\\", "__init__.py", "0", "0"},
                {"\\", "sized folder", "4096", "1"},
                {"\\", "old cache folder", "0", ""},
                {"\\", "odd mark", "0", "2"},
                {"\\", ".gitkeep", "0", "0"}});
    for (const bool mirrorTree : {true, false}) {
        SCOPED_TRACE(mirrorTree ? "按钮1" : "按钮2");
        fs::remove_all(root());
        fs::create_directories(root());
        mirrorTree ? workers.onMirrorButtonClicked() : workers.onPlaceholderButtonClicked();
        const Entries expected = mirrorTree ? Entries{"pkg/",          "pkg/__init__.py",
                                                      "sized folder/", "old cache folder/",
                                                      "odd mark/",     ".gitkeep"}
                                            : Entries{"pkg/", "pkg/__init__.py", ".gitkeep"};
        EXPECT_EQ(tree(root()), expected);
        EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "");
    }
}

// A row whose name is empty, "." or "..", or whose path ends in ".", names no entry: it is
// counted, and its folder is never made or touched in its place, whichever row comes first.
TEST_F(MirrorWorkersTest, ARowThatNamesNoEntryNeverActsOnItsFolder) {
    ui.setRows({{"\\a\\", ".", "1"},
                {"\\", "a", "1"},
                {"\\a\\", "x", "1"},
                {"\\b\\", "", "0"},
                {"\\b", "\\.", "0"},
                {"\\c\\", "..", "1"},
                {"\\p\\", "\\", "0"},
                {"\\p\\", "/", "0"},
                {"\\p\\", ".\\", "0"},
                {"\\p\\", "\\\\", "0"}});
    for (const bool mirrorTree : {true, false}) {
        SCOPED_TRACE(mirrorTree ? "按钮1" : "按钮2");
        fs::remove_all(root());
        fs::create_directories(root());
        mirrorTree ? workers.onMirrorButtonClicked() : workers.onPlaceholderButtonClicked();
        EXPECT_EQ(tree(root()), Entries{"a"});
        EXPECT_EQ(ui.caption(controls::kFailedRowsNote),
                  mirrorTree ? "未能创建 9 项" : "未能创建 3 项");
    }
}

TEST_F(MirrorWorkersTest, AListEmptiedWhileTheWorkerRunsEndsItsWorkAndGivesTheButtonBack) {
    ui.setRows(kRows);
    ui.onCaption = [this](Control, const std::string& text) {
        if (text == "2/14") {
            ui.clearRows(); // a reload starts while the worker is at its second row
        }
    };
    workers.onMirrorButtonClicked();

    EXPECT_EQ(tree(root()), (Entries{"docs/"})) << "rows past the list's end make nothing";
    EXPECT_EQ(ui.caption(controls::kMirrorProgress), "14/0");
    EXPECT_TRUE(ui.isEnabled(controls::kMirrorButton));
}

// A row whose name could not be read is still a row: a file row without a name can't be made
// and is counted. The note is written by the worker that ends last, also when it failed none.
TEST_F(MirrorWorkersTest, ARowWithoutANameIsCountedAndTheLastWorkerWritesTheNote) {
    ui.setRows({{"\\", "", "1"}, {"\\", "", "0"}, {"\\", "ok.txt", "1"}});
    ui.holdWorkers = true;
    workers.onPlaceholderButtonClicked();
    ui.heldWorkers.at(0)();
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "未能创建 1 项");
    EXPECT_TRUE(fs::is_regular_file(root() / "ok.txt"));

    ui.setRows({{"\\", "ok.txt", "1"}});
    ui.holdWorkers = true;
    workers.onPlaceholderButtonClicked();
    workers.onMirrorButtonClicked();
    ui.setCaption(controls::kFailedRowsNote,
                  gb18030("未能创建 1 项")); // as if the first had failed
    ui.heldWorkers.at(2)();
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "") << "the last worker failed none";
}

// The rows take effect in the list's order, however many are made together: the folder that
// the first two rows need is made before the third row's file could take its place.
TEST_F(MirrorWorkersTest, RowsTakeEffectInTheListsOrder) {
    ui.setRows({{"\\d\\", "f1", "1"}, {"\\d\\", "f2", "1"}, {"\\", "d", "1"}});
    workers.onMirrorButtonClicked();
    EXPECT_EQ(tree(root()), (Entries{"d/", "d/f1", "d/f2"}));
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "未能创建 1 项");
}

TEST_F(MirrorWorkersTest, AnEmptyListGivesTheButtonBackAtOnce) {
    workers.onMirrorButtonClicked();
    EXPECT_EQ(ui.log(),
              (std::vector<std::string>{"disable 按钮1", "caption 状态条1_2: ", "start worker",
                                        "caption 状态条1_2: ", "enable 按钮1"}));
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

// A reload between two reads of one row must not make an entry out of two lists: the worker
// reads each row at one moment.
TEST(MirrorWorkersSnapshotTest, ARowIsReadAtOneMomentWhileTheListIsReloaded) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / test::utf8Path("镜像"));
    test::ScriptedUi ui;
    const std::vector<std::vector<std::string>> folders = {{"\\", "docs", "0"}};
    const std::vector<std::vector<std::string>> files = {{"\\", "x.txt", "1"}};
    ui.setRows(folders);
    bool showingFolders = true;
    bool reloading = false;
    ui.afterListRead = [&] {
        if (reloading) {
            return;
        }
        reloading = true; // setRows reads nothing, but keep the hook from re-entering
        showingFolders = !showingFolders;
        ui.setRows(showingFolders ? folders : files);
        reloading = false;
    };
    MirrorWorkers workers(ui, folder.programPath("镜像"));
    workers.onMirrorButtonClicked();
    ui.afterListRead = nullptr;

    std::set<std::string> made;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder.path() / test::utf8Path("镜像"))) {
        made.insert(test::utf8Of(entry.path().filename()) + (entry.is_directory() ? "/" : ""));
    }
    EXPECT_EQ(made, std::set<std::string>{"docs/"});
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

#ifndef _WIN32
std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}
#endif

// The worker keeps recent folders open while it runs: more folders than it keeps, each with
// entries after it, are all made, and nothing stays open afterwards.
TEST(MirrorWorkersFolderHandlesTest, ManyFoldersAreMadeAndNoFolderStaysOpen) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / test::utf8Path("镜像"));
    std::vector<std::vector<std::string>> rows;
    for (int f = 0; f < 400; ++f) {
        const std::string name = "目录" + std::to_string(f);
        rows.push_back({"\\", name, "0"});
        rows.push_back({"\\" + name + "\\", "sub", "0"});
        rows.push_back({"\\" + name + "\\sub\\", "a.txt", "1"});
    }
    for (int f = 0; f < 400; f += 7) { // entries in folders made long before
        rows.push_back({"\\目录" + std::to_string(f) + "\\", "late.txt", "1"});
    }
    test::ScriptedUi ui;
    ui.setRows(rows);
    MirrorWorkers workers(ui, folder.programPath("镜像"));
#ifdef _WIN32
    DWORD before = 0;
    GetProcessHandleCount(GetCurrentProcess(), &before);
    workers.onMirrorButtonClicked();
    DWORD after = 0;
    GetProcessHandleCount(GetCurrentProcess(), &after);
    EXPECT_EQ(after, before);
#else
    const std::size_t before = openDescriptors();
    workers.onMirrorButtonClicked();
    EXPECT_EQ(openDescriptors(), before);
#endif
    std::size_t made = 0;
    for (auto it =
             std::filesystem::recursive_directory_iterator(folder.path() / test::utf8Path("镜像"));
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        ++made;
    }
    EXPECT_EQ(made, rows.size());
    EXPECT_EQ(ui.caption(controls::kMirrorProgress),
              std::to_string(rows.size()) + "/" + std::to_string(rows.size()));
}

} // namespace
} // namespace lindquay

namespace lindquay {
namespace {

namespace fs = std::filesystem;

// Whether an entry of the path is there as a folder or as a file. On Windows the path goes
// with the long prefix: past 260 characters the plain form reaches nothing.
bool isThere(const fs::path& path, bool folder) {
#ifdef _WIN32
    const std::wstring longPath = L"\\\\?\\" + fs::absolute(path).wstring();
    const DWORD attributes = GetFileAttributesW(longPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
#else
    return folder ? fs::is_directory(path) : fs::is_regular_file(path);
#endif
}

// The characters of the full path: UTF-8 bytes that start a character.
std::size_t characterCount(const fs::path& path) {
    const std::string utf8 = test::utf8Of(fs::absolute(path));
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Folders nested until their entries' paths pass 300 characters, with several entries in each
// folder (so that they are made inside folders the worker holds open): names that may be short
// names and long ones, files and folders. Every row is made and none is counted as failed, also
// in a second run that finds every entry there already.
TEST(MirrorWorkersLongPathTest, EntriesPastThreeHundredCharactersAreMadeAndNotCountedAsFailed) {
    test::TempFolder folder;
    const fs::path root = folder.path() / test::utf8Path("镜像");
    fs::create_directories(root);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::pair<fs::path, bool>> expected; // path below the root, is a folder
    std::string parent = "\\";
    fs::path parentPath;
    for (int level = 0; level < 8; ++level) {
        const std::string name = "level " + std::to_string(level) + std::string(32, 'x');
        rows.push_back({parent, name, "0"});
        expected.emplace_back(parentPath / name, true);
        parent += name + "\\";
        parentPath /= name;
        for (const char* file : {"a.txt", "B.JPG", "long file name of this level.pdf"}) {
            rows.push_back({parent, file, "1"});
            expected.emplace_back(parentPath / file, false);
        }
        for (const char* sub : {"sub", "long folder name of this level"}) {
            rows.push_back({parent, sub, "0"});
            expected.emplace_back(parentPath / sub, true);
            rows.push_back({parent + sub + "\\", "c.txt", "1"});
            expected.emplace_back(parentPath / sub / "c.txt", false);
        }
    }
    ASSERT_GT(characterCount(root / expected.back().first), 300u);
    test::ScriptedUi ui;
    ui.setRows(rows);
    MirrorWorkers workers(ui, folder.programPath("镜像"));
    for (int run = 1; run <= 2; ++run) {
        workers.onMirrorButtonClicked();
        EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "") << "run " << run;
    }
    for (const auto& [path, isFolder] : expected) {
        EXPECT_TRUE(isThere(root / path, isFolder))
            << test::utf8Of(path) << " (" << characterCount(root / path) << " characters)";
    }
}

} // namespace
} // namespace lindquay

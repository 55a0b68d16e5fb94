// The Windows host layer on Wine's file system: real folders and files in a temporary folder.
#include "mirror/FolderRoutines.h"
#include "mirror/MirrorWorkers.h"
#include "mirror/TreeDrawing.h"
#include "platform/ChildProcess.h"
#include "platform/FileSystem.h"
#include "platform/HostPath.h"
#include "platform/MirrorRoot.h"
#include "platform/ReplacingFile.h"
#include "platform/RunDirectory.h"
#include "platform/windows/CommandLine.h"
#include "platform/windows/FolderHandle.h"
#include "platform/windows/NewFileBatch.h"
#include "platform/windows/PathsBelowRoot.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"

#include "ScriptedUi.h"
#include "SymbolicLink.h"
#include "TempFolder.h"

#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>

namespace lindquay {
namespace {

namespace fs = std::filesystem;
using test::utf8Path;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(test::utf8Of(fs::relative(entry.path(), folder).generic_u8string()) +
                     (entry.is_directory() ? "/" : ""));
    }
    return names;
}

// The data of each file below the folder, by its name there.
std::map<std::string, std::string> dataIn(const fs::path& folder) {
    std::map<std::string, std::string> data;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            data[test::utf8Of(fs::relative(entry.path(), folder).generic_u8string())] =
                test::readFile(entry.path());
        }
    }
    return data;
}

// When the folder's entries last changed, to the system's finest step (the standard library's
// time of a folder here counts whole seconds).
long long entriesChangedAt(const fs::path& folder) {
    const HANDLE opened = CreateFileW(folder.wstring().c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    FILE_BASIC_INFO basic{};
    const bool known = opened != INVALID_HANDLE_VALUE &&
                       GetFileInformationByHandleEx(opened, FileBasicInfo, &basic, sizeof basic);
    if (opened != INVALID_HANDLE_VALUE) {
        CloseHandle(opened);
    }
    return known ? basic.LastWriteTime.QuadPart : -1;
}

// The placeholder and folder routines on a mirror root opened for the one call.
std::int32_t createSizedFileBelow(const std::string& root, const std::string& path) {
    MirrorRoot mirror(root);
    return createSizedFile(mirror, path);
}

std::int32_t ensureFolderPathBelow(const std::string& root, std::string& path) {
    MirrorRoot mirror(root);
    return ensureFolderPath(mirror, path);
}

class WindowsHostTest : public testing::Test {
protected:
    WindowsHostTest() {
        fs::create_directories(root());
        test::writeFile(folder.path() / "outside" / "keep.txt", "keep me");
    }

    fs::path root() const { return folder.path() / utf8Path("网盘本地镜像"); }
    std::string rootText() const { return folder.programPath("网盘本地镜像"); }
    // A program path below the root; `below` is UTF-8 with backslashes.
    std::string below(const std::string& utf8) const { return rootText() + gb18030(utf8); }

    test::TempFolder folder;
};

// The mirror's two ways below the root, each test run both ways: each entry made by one create
// relative to the open root and proven at its place, where the system can prove places (Wine
// can, and Windows 10 1803 and later), and level by level through checked paths, as on older
// Windows (forced by LINDQUAY_LEVEL_BY_LEVEL).
class WindowsMirrorTest : public WindowsHostTest, public testing::WithParamInterface<bool> {
protected:
    WindowsMirrorTest() { _putenv_s("LINDQUAY_LEVEL_BY_LEVEL", levelByLevel() ? "1" : ""); }
    ~WindowsMirrorTest() override { _putenv_s("LINDQUAY_LEVEL_BY_LEVEL", ""); }

    void SetUp() override {
        ASSERT_EQ(levelsOf(OpenRoot(rootText()).folder()).placeName().empty(), levelByLevel())
            << "the root is not opened the way this test is for";
    }

    static bool levelByLevel() { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(BothWays, WindowsMirrorTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& way) {
                             return way.param ? "LevelByLevel" : "Confined";
                         });

// Names GBK has, and characters of four bytes in GB18030: surrogate pairs in UTF-16.
TEST_P(WindowsMirrorTest, ChineseAndFourByteNamesRoundTrip) {
    const std::string names[] = {"网盘 文件", "😀", "𠀀𠀁", "診", "한국어", "ï"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string folderPath = below("\\" + name + "\\" + name + "\\");
        ASSERT_EQ(ensureFolderPathBelow(rootText(), folderPath), 1);
        ASSERT_EQ(createSizedFileBelow(rootText(),
                                       below("\\" + name + "\\" + name + "\\" + name + ".txt")),
                  1);
        const fs::path onDisk = root() / utf8Path(name) / utf8Path(name) / utf8Path(name + ".txt");
        ASSERT_TRUE(fs::is_regular_file(onDisk));
        EXPECT_EQ(fs::file_size(onDisk), 0u);
        EXPECT_TRUE(folderExistsBelow(rootText(), below("\\" + name)));
        EXPECT_TRUE(isReadableFile(below("\\" + name + "\\" + name + "\\" + name + ".txt")));

        const std::string copy = folder.programPath(name + " copy.txt");
        test::writeFile(onDisk, "abc");
        ASSERT_TRUE(copyFile(below("\\" + name + "\\" + name + "\\" + name + ".txt"), copy));
        EXPECT_EQ(test::readFile(folder.path() / utf8Path(name + " copy.txt")), "abc");

        // The host path and back, and the drawing of the tree, keep the name.
        const std::optional<std::string> host = toHostPath(below("\\" + name));
        ASSERT_TRUE(host);
        EXPECT_EQ(fromHostPath(*host), below("\\" + name));
        EXPECT_TRUE(createFolder(folder.programPath("made " + name)));
        EXPECT_TRUE(fs::is_directory(folder.path() / utf8Path("made " + name)));
    }
    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(drawTree(test::utf8Of(root()), "R", out));
    std::string drawing(static_cast<std::size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    drawing.resize(std::fread(drawing.data(), 1, drawing.size(), out));
    std::fclose(out);
    for (const std::string& name : names) {
        EXPECT_NE(drawing.find("─" + name + "\r\n"), std::string::npos) << name << "\n" << drawing;
    }
}

TEST_P(WindowsMirrorTest, FourHundredCharacterPathIsMirrored) {
    test::ScriptedUi ui;
    std::string parent = "\\";
    for (int level = 0; level < 8; ++level) {
        parent += std::string(45, static_cast<char>('a' + level)) + "\\";
    }
    const std::string name = "网盘" + std::string(40, 'x') + ".txt";
    ui.setRows({{parent, name, "9"}});
    MirrorWorkers workers(ui, rootText());
    workers.onMirrorButtonClicked();

    const std::string full = test::utf8Of(root()) + parent + name;
    ASSERT_GT(full.size(), 400u);
    std::wstring longPath = L"\\\\?\\" + fs::absolute(root()).wstring();
    for (int level = 0; level < 8; ++level) {
        longPath += L"\\" + std::wstring(45, static_cast<wchar_t>(L'a' + level));
    }
    longPath += L"\\" + utf8Path(name).wstring();
    EXPECT_NE(GetFileAttributesW(longPath.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "");
}

// Names Windows would alter or take for a device: each row fails and is counted, and nothing
// is made anywhere.
TEST_P(WindowsMirrorTest, DeviceNamesAndNamesWindowsAltersFailWithoutWritingAnything) {
    const std::string names[] = {"CON",
                                 "nul",
                                 "Aux.txt",
                                 "COM1",
                                 "com9.log",
                                 "LPT1",
                                 "prn.tar.gz",
                                 "CON .txt",
                                 "conin$",
                                 "a.",
                                 "a ",
                                 "a<b",
                                 "a>b",
                                 "a:b",
                                 "a\"b",
                                 "a|b",
                                 "a?b",
                                 "a*b",
                                 "a\x01"
                                 "b",
                                 "a\x1F"
                                 "b"};
    std::vector<std::vector<std::string>> rows;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(createSizedFileBelow(rootText(), below("\\" + name)), -1);
        std::string path = below("\\" + name + "\\sub");
        EXPECT_EQ(ensureFolderPathBelow(rootText(), path), -1);
        EXPECT_FALSE(makeFoldersBelow(rootText(), below("\\" + name + "\\")));
        rows.push_back({"\\", name, "5"});
        rows.push_back({"\\", name, "0"});
        rows.push_back({"\\" + name + "\\", "in.txt", "1"});
    }
    EXPECT_TRUE(namesIn(root()).empty());

    test::ScriptedUi ui;
    ui.setRows(rows);
    MirrorWorkers workers(ui, rootText());
    workers.onMirrorButtonClicked();
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote),
              "未能创建 " + std::to_string(rows.size()) + " 项");
    workers.onPlaceholderButtonClicked();
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote),
              "未能创建 " + std::to_string(rows.size() / 3 * 2) + " 项");
    EXPECT_TRUE(namesIn(root()).empty());
    EXPECT_EQ(namesIn(folder.path() / "outside"), std::set<std::string>{"keep.txt"});
    EXPECT_EQ(test::readFile(folder.path() / "outside" / "keep.txt"), "keep me");
}

// A FIFO of the Linux side inside the mirror: Wine opens it without waiting, as a pipe, and it
// is never taken for a file.
TEST_P(WindowsMirrorTest, AFifoIsNeitherWaitedOnNorTakenForAFile) {
    ASSERT_TRUE(test::makeFifo(root() / "fifo"));
    EXPECT_EQ(createSizedFileBelow(rootText(), below("\\fifo")), -1);
    EXPECT_FALSE(isReadableFile(below("\\fifo")));
    EXPECT_FALSE(copyFile(folder.programPath("outside\\keep.txt"), below("\\fifo")));
    EXPECT_FALSE(copyFile(below("\\fifo"), folder.programPath("copy.txt")));
    EXPECT_FALSE(fs::exists(folder.path() / "copy.txt"));
}

TEST_F(WindowsHostTest, NoDeviceIsOpenedAsAFile) {
    for (const std::string path : {"NUL", "con", "\\\\.\\NUL", "\\\\.\\pipe\\lindquay", "COM1"}) {
        EXPECT_FALSE(isReadableFile(path)) << path;
        EXPECT_FALSE(copyFile(folder.programPath("outside\\keep.txt"), path)) << path;
    }
    EXPECT_FALSE(isReadableFile(folder.programPath("outside")));
    EXPECT_TRUE(isReadableFile(folder.programPath("outside\\keep.txt")));
}

// A "\\?\" path reaches the file system without Windows's changes to names: each of its names
// is checked as any path's last name is, and the names between too.
TEST_F(WindowsHostTest, LongPrefixPathsHaveEachOfTheirNamesChecked) {
    fs::create_directories(folder.path() / "sub");
    const std::string prefixed = "\\\\?\\" + folder.programPath();
    const std::string refused[] = {
        "CON", "AUX", "nul.jpg",     "LPT1",       "a.",         "b ",        "con .txt",
        "a<b", "x:y", "sub\\CON\\x", "sub\\a.\\x", "sub\\..\\x", "sub\\.\\x", "sub\\\\x"};
    const std::string keep = folder.programPath("outside\\keep.txt");
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(copyFile(keep, prefixed + "\\" + name));
        EXPECT_FALSE(createFolder(prefixed + "\\" + name));
        EXPECT_FALSE(isReadableFile(prefixed + "\\" + name));
    }
    EXPECT_FALSE(createFolder("\\\\?\\GLOBALROOT\\Device\\Null"));
    EXPECT_FALSE(copyFile(keep, folder.programPath("sub\\CON\\x")));
    EXPECT_EQ(namesIn(folder.path()),
              (std::set<std::string>{"outside/", "outside/keep.txt", "sub/", "网盘本地镜像/"}));

    // Plain names pass in both forms.
    EXPECT_TRUE(copyFile(keep, prefixed + "\\sub\\copy.txt"));
    EXPECT_TRUE(createFolder(prefixed + "\\sub\\made\\"));
    EXPECT_TRUE(isReadableFile(prefixed + "\\sub\\copy.txt"));
    EXPECT_EQ(test::readFile(folder.path() / "sub" / "copy.txt"), "keep me");
    EXPECT_TRUE(fs::is_directory(folder.path() / "sub" / "made"));
}

// A copy that fails makes nothing: a link that points nowhere is not gone through to make the
// file it names, and a copy onto its own source leaves it whole.
TEST_F(WindowsHostTest, AFailedCopyLeavesNothingBehind) {
    // The link is made to a file that then goes (by its own path): a link to nothing does not
    // show under Wine.
    test::writeFile(folder.path() / "outside" / "made-through-link.txt", "");
    ASSERT_TRUE(test::makeSymbolicLink(folder.path() / "outside" / "made-through-link.txt",
                                       folder.path() / "dangling.txt"));
    ASSERT_TRUE(fs::remove(folder.path() / "outside" / "made-through-link.txt"));
    const std::string keep = folder.programPath("outside\\keep.txt");
    EXPECT_FALSE(copyFile(keep, folder.programPath("dangling.txt")));
    EXPECT_FALSE(fs::exists(folder.path() / "outside" / "made-through-link.txt"));
    EXPECT_FALSE(copyFile(keep, keep));
    EXPECT_EQ(test::readFile(folder.path() / "outside" / "keep.txt"), "keep me");
    EXPECT_FALSE(copyFile(keep, folder.programPath("no-such-folder\\copy.txt")));
    EXPECT_FALSE(fs::exists(folder.path() / "no-such-folder"));
    EXPECT_EQ(namesIn(folder.path() / "outside"), std::set<std::string>{"keep.txt"});
}

// Windows opens an entry by its short name too ("LONGFI~1.TXT"): a row of that name never
// reaches the long-named entry of another row. Under Wine the name the system reports for the
// open entry is already the long one, so this holds there without the listing's check too.
TEST_P(WindowsMirrorTest, AShortNameNeverReachesTheLongNamedEntry) {
    const std::string longFile = "longfilename-of-another-row.txt";
    const std::string longFolder = "longfoldername-of-another-row";
    test::writeFile(root() / longFile, "another row's data");
    fs::create_directories(root() / longFolder);
    const auto shortNameOf = [](const fs::path& path) {
        std::wstring shortPath(MAX_PATH, L'\0');
        shortPath.resize(GetShortPathNameW(path.wstring().c_str(), shortPath.data(),
                                           static_cast<DWORD>(shortPath.size())));
        return test::utf8Of(fs::path(shortPath).filename());
    };
    const std::string shortFile = shortNameOf(root() / longFile);
    const std::string shortFolder = shortNameOf(root() / longFolder);
    if (shortFile.empty() || shortFile == longFile || shortFolder == longFolder) {
        GTEST_SKIP() << "no short names on this volume";
    }
    SCOPED_TRACE(shortFile + " " + shortFolder);
    EXPECT_EQ(createSizedFileBelow(rootText(), below("\\" + shortFile)), -1);
    EXPECT_EQ(createSizedFileBelow(rootText(), below("\\" + shortFolder + "\\in.txt")), -1);
    std::string path = below("\\" + shortFolder + "\\sub\\");
    EXPECT_EQ(ensureFolderPathBelow(rootText(), path), -1);
    EXPECT_FALSE(folderExistsBelow(rootText(), below("\\" + shortFolder)));
    EXPECT_EQ(test::readFile(root() / longFile), "another row's data");
    EXPECT_EQ(namesIn(root()), (std::set<std::string>{longFile, longFolder + "/"}));
}

// Links of the Linux side, the kind Wine shows: a folder link and a file link inside the
// mirror lead outside it, and neither is gone through: nothing is made where they lead, not
// even for a moment (which would show in the folder's time of change).
TEST_P(WindowsMirrorTest, LinksInsideTheMirrorAreNotFollowed) {
    ASSERT_TRUE(test::makeSymbolicLink(folder.path() / "outside", root() / "folder-link"));
    ASSERT_TRUE(
        test::makeSymbolicLink(folder.path() / "outside" / "keep.txt", root() / "file-link.txt"));
    const long long outsideChanged = entriesChangedAt(folder.path() / "outside");

    EXPECT_EQ(createSizedFileBelow(rootText(), below("\\folder-link\\new.txt")), -1);
    EXPECT_EQ(createSizedFileBelow(rootText(), below("\\file-link.txt")), -1);
    std::string path = below("\\folder-link\\sub");
    EXPECT_EQ(ensureFolderPathBelow(rootText(), path), -1);
    EXPECT_FALSE(folderExistsBelow(rootText(), below("\\folder-link")));
    EXPECT_FALSE(makeFoldersBelow(rootText(), below("\\folder-link\\a\\")));

    test::ScriptedUi ui;
    ui.setRows({{"\\folder-link\\", "row.txt", "1"},
                {"\\folder-link\\", "row", "0"},
                {"\\", "file-link.txt", "4"},
                {"\\", "fine.txt", "4"}});
    MirrorWorkers workers(ui, rootText());
    workers.onMirrorButtonClicked();
    EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "未能创建 3 项");
    EXPECT_TRUE(fs::exists(root() / "fine.txt"));
    EXPECT_EQ(namesIn(folder.path() / "outside"), std::set<std::string>{"keep.txt"});
    EXPECT_EQ(test::readFile(folder.path() / "outside" / "keep.txt"), "keep me");
    EXPECT_EQ(entriesChangedAt(folder.path() / "outside"), outsideChanged);

    // The copy's target is never a link either.
    test::writeFile(folder.path() / "new.txt", "new");
    EXPECT_FALSE(copyFile(folder.programPath("new.txt"), below("\\file-link.txt")));
    EXPECT_EQ(test::readFile(folder.path() / "outside" / "keep.txt"), "keep me");
}

// Wine keeps a name in UTF-8 on the Linux side, where a name holds at most 255 bytes, and cuts
// a longer one short without a word: asked for 100 x "长" (300 bytes) it makes 85. An entry
// that comes out so is not the row's: what the call made goes again, the row is counted, and
// nothing of it is left. Whatever stood under the short name before belongs to someone else
// and stays as it was.
TEST_P(WindowsMirrorTest, AnEntryThatComesOutUnderAnotherNameIsRemovedAndCounted) {
    std::string asked;
    std::string cut;
    for (int i = 0; i < 100; ++i) {
        asked += "长";
        cut += i < 85 ? "长" : "";
    }
    const struct {
        const char* standing;
        std::function<void(const fs::path&)> place;
    } cases[] = {
        {"nothing", [](const fs::path&) {}},
        {"a file with data", [](const fs::path& at) { test::writeFile(at, "another's data"); }},
        {"an empty file", [](const fs::path& at) { test::writeFile(at, ""); }},
        {"an empty folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"a folder with a file",
         [](const fs::path& at) { test::writeFile(at / "kept.txt", "another's data"); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].standing);
        const std::string caseRoot = "case" + std::to_string(i);
        fs::create_directory(root() / caseRoot);
        cases[i].place(root() / caseRoot / utf8Path(cut));
        const std::set<std::string> before = namesIn(root() / caseRoot);
        const std::map<std::string, std::string> dataBefore = dataIn(root() / caseRoot);

        test::ScriptedUi ui;
        ui.setRows({{"\\", asked, "7"}, {"\\", asked, "0"}, {"\\" + asked + "\\", "in.txt", "1"}});
        const std::string mirror = rootText() + "\\" + caseRoot;
        MirrorWorkers workers(ui, mirror);
        workers.onMirrorButtonClicked();
        EXPECT_EQ(ui.caption(controls::kFailedRowsNote), "未能创建 3 项");

        const std::string entry = mirror + "\\" + gb18030(asked);
        EXPECT_EQ(createSizedFileBelow(mirror, entry), -1);
        std::string folderPath = entry + "\\sub\\";
        EXPECT_EQ(ensureFolderPathBelow(mirror, folderPath), -1);
        EXPECT_FALSE(makeFoldersBelow(mirror, entry + "\\"));
        EXPECT_FALSE(createFolderBelow(mirror, entry));

        EXPECT_EQ(namesIn(root() / caseRoot), before);
        EXPECT_EQ(dataIn(root() / caseRoot), dataBefore) << "a file with data is never cut";
    }
}

// Windows makes no files in batches: where the root proves places, each file is made at once
// by its confined create and the outcomes wait for the send, in the order the files came. A
// file that could not be made new fills the batch, so that the caller makes it its careful way
// before any later row. Where the root can't prove places, no file is taken.
TEST_F(WindowsHostTest, NewFilesAreMadeAtOnceBelowTheRootAndNeverThroughALink) {
    using Outcome = NewFileBatch::Outcome;
    fs::create_directories(root() / "folder");
    test::writeFile(root() / "full.txt", "content");
    ASSERT_TRUE(test::makeSymbolicLink(folder.path() / "outside", root() / "link-to-folder"));
    ASSERT_TRUE(test::makeFifo(root() / "fifo"));
    const long long outsideChanged = entriesChangedAt(folder.path() / "outside");
    std::string cutShort;
    for (int i = 0; i < 100; ++i) {
        cutShort += "长";
    }
    const struct {
        std::string name;
        Outcome outcome;
    } cases[] = {
        {"new.txt", Outcome::kMade},
        {"folder\\inside.txt", Outcome::kMade},
        {"full.txt", Outcome::kExists},
        {"folder", Outcome::kExists},
        {"fifo", Outcome::kExists},
        {"missing\\a.txt", Outcome::kNoFolder},
        {"link-to-folder\\new.txt", Outcome::kFailed},
        {cutShort, Outcome::kFailed},
        {"CON", Outcome::kFailed},
        {"a.", Outcome::kFailed},
    };
    const OpenRoot open(rootText());
    NewFileBatch batch(open);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(batch.add(below("\\" + c.name)));
        EXPECT_EQ(batch.isFull(), c.outcome != Outcome::kMade);
        EXPECT_EQ(batch.send(), std::vector<Outcome>{c.outcome});
        EXPECT_TRUE(batch.send().empty()) << "a sent batch is empty";
    }
    EXPECT_EQ(fs::file_size(root() / "new.txt"), 0u);
    EXPECT_EQ(fs::file_size(root() / "folder" / "inside.txt"), 0u);
    EXPECT_EQ(test::readFile(root() / "full.txt"), "content");
    EXPECT_EQ(namesIn(root()),
              (std::set<std::string>{"fifo", "folder/", "folder/inside.txt", "full.txt",
                                     "link-to-folder/", "link-to-folder/keep.txt", "new.txt"}));
    EXPECT_EQ(namesIn(folder.path() / "outside"), std::set<std::string>{"keep.txt"});
    EXPECT_EQ(entriesChangedAt(folder.path() / "outside"), outsideChanged);

    EXPECT_FALSE(batch.add(folder.programPath("elsewhere.txt")));
    EXPECT_FALSE(batch.add(below("\\folder\\")));
    EXPECT_FALSE(batch.add(rootText()));

    _putenv_s("LINDQUAY_LEVEL_BY_LEVEL", "1");
    const OpenRoot levelByLevel(rootText());
    _putenv_s("LINDQUAY_LEVEL_BY_LEVEL", "");
    NewFileBatch untaken(levelByLevel);
    EXPECT_FALSE(untaken.add(below("\\later.txt")));
    EXPECT_FALSE(fs::exists(root() / "later.txt"));
}

// The root itself may be a link: the user may have moved the mirror to another disk.
TEST_P(WindowsMirrorTest, TheRootMayBeALink) {
    fs::create_directories(folder.path() / "elsewhere");
    ASSERT_TRUE(test::makeSymbolicLink(folder.path() / "elsewhere", folder.path() / "linked-root"));
    const std::string linkedRoot = folder.programPath("linked-root");
    EXPECT_EQ(createSizedFileBelow(linkedRoot, linkedRoot + gb18030("\\目录\\文件.txt")), 1);
    EXPECT_EQ(fs::file_size(folder.path() / "elsewhere" / utf8Path("目录") / utf8Path("文件.txt")),
              0u);
}

// A file already at a placeholder's place is the user's, whatever it holds and however many
// names it has: it counts as there and is never opened for writing.
TEST_P(WindowsMirrorTest, AFileAlreadyThereIsLeftAsItIs) {
    test::writeFile(root() / "shared.txt", "data of two names");
    fs::create_hard_link(root() / "shared.txt", folder.path() / "outside" / "second-name.txt");
    EXPECT_EQ(createSizedFileBelow(rootText(), below("\\shared.txt")), 1);
    EXPECT_EQ(test::readFile(folder.path() / "outside" / "second-name.txt"), "data of two names");

    test::writeFile(root() / "alone.txt", "the user's notes");
    EXPECT_EQ(createSizedFileBelow(rootText(), below("\\alone.txt")), 1);
    MirrorRoot mirror(rootText());
    mirror.queueFile("\\alone.txt", 1);
    const std::span<const QueuedOutcome> done = mirror.finishAll();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done.front().outcome, EntryOutcome::kExisted);
    EXPECT_EQ(test::readFile(root() / "alone.txt"), "the user's notes");
}

TEST(WindowsCommandLineTest, ArgumentsReachTheProgramUnchanged) {
    const std::vector<std::wstring> arguments = {L"plain",
                                                 L"",
                                                 L"with space",
                                                 L"tab\there",
                                                 L"quote\"inside",
                                                 L"\\\"",
                                                 L"ends\\",
                                                 L"ends with space\\",
                                                 L"\\\\server\\share\\",
                                                 L"a\\\\b",
                                                 L"\"",
                                                 L"网盘 本地\xD83D\xDE00",
                                                 L"C:\\Program Files\\x\\\\"};
    const std::optional<std::wstring> line =
        commandLine(L"C:\\程序 目录\\lindquay-tree.exe", arguments);
    ASSERT_TRUE(line);
    int count = 0;
    wchar_t** parsed = CommandLineToArgvW(line->c_str(), &count);
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(count, static_cast<int>(arguments.size() + 1)) << *line;
    EXPECT_EQ(std::wstring(parsed[0]), L"C:\\程序 目录\\lindquay-tree.exe");
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        EXPECT_EQ(std::wstring(parsed[i + 1]), arguments[i]) << i;
    }
    LocalFree(parsed);
    EXPECT_EQ(commandLine(L"C:\\a\"b.exe", {}), std::nullopt);
}

// The tree program, started as the tree export starts it, writes its drawing in UTF-8 with a
// byte-order mark; names outside the ANSI code page arrive whole.
TEST_F(WindowsHostTest, TheTreeProgramStartsWithWideArgumentsAndWritesUtf8WithAByteOrderMark) {
    const fs::path run = folder.path() / utf8Path("运行 目录&'");
    fs::create_directories(run / utf8Path("网盘本地镜像") / utf8Path("照片😀"));
    test::writeFile(run / utf8Path("网盘本地镜像") / utf8Path("照片😀") / utf8Path("한국.jpg"), "");
    const std::string mirror = test::utf8Of(run / utf8Path("网盘本地镜像"));
    const fs::path output = run / utf8Path("目录树.txt");
    EXPECT_FALSE(startDetachedProcess(test::utf8Of(folder.path() / "missing.exe"), {}));
    ASSERT_TRUE(startDetachedProcess(LINDQUAY_TREE_PROGRAM, {mirror, test::utf8Of(output)}));
    for (int tries = 0; tries < 200 && !fs::exists(output); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(output));
    EXPECT_EQ(test::readFile(output), "\xEF\xBB\xBF"
                                      "文件夹 PATH 列表\r\n" +
                                          mirror +
                                          "\r\n"
                                          "└─照片😀\r\n"
                                          "        한국.jpg\r\n"
                                          "        \r\n");
}

TEST_F(WindowsHostTest, RunDirectoryAndCurrentDirectory) {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    EXPECT_EQ(programFolder(), utf8ToGb18030(test::utf8Of(fs::path(self).parent_path())));
    EXPECT_EQ(runDirectoryOf("Z:\\工具\\lindquay.exe"), gb18030("Z:\\工具"));
    EXPECT_EQ(runDirectoryOf("Z:\\lindquay.exe"), "Z:");
    EXPECT_EQ(runDirectoryOf("lindquay.exe"), std::nullopt);

    const fs::path before = fs::current_path();
    const std::string chinese = folder.programPath("运行 目录😀");
    ASSERT_TRUE(createFolder(chinese));
    EXPECT_TRUE(setCurrentDirectory(chinese));
    EXPECT_EQ(fs::current_path(), folder.path() / utf8Path("运行 目录😀"));
    EXPECT_FALSE(setCurrentDirectory(folder.programPath("missing")));
    fs::current_path(before);
}

TEST_F(WindowsHostTest, AReplacingFileTakesThePlaceOnlyWhenCommitted) {
    const std::string target = test::utf8Of(folder.path() / utf8Path("目录树.txt"));
    test::writeFile(folder.path() / utf8Path("目录树.txt"), "earlier");
    {
        ReplacingFile file(target);
        ASSERT_TRUE(file.open());
        std::fputs("never committed", file.stream());
    }
    EXPECT_EQ(test::readFile(folder.path() / utf8Path("目录树.txt")), "earlier");
    ReplacingFile file(target);
    ASSERT_TRUE(file.open());
    std::fputs("new\n", file.stream());
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(test::readFile(folder.path() / utf8Path("目录树.txt")), "new\n");
    EXPECT_EQ(namesIn(folder.path()).count("目录树.txt"), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3)
        << "no temporary file is left";
}

} // namespace
} // namespace lindquay

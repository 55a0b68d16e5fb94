/*
 * Tests TreeExport's button handler. It shows a notice, then starts the tree program on the mirror
 * folder under the run directory, and reports success once the program has started. The program
 * writes 目录树.txt in the run directory on its own, so the drawing is polled for rather than read at
 * once. The three tests cover a run directory whose name is full of shell metacharacters, a
 * program path that cannot start, and a run directory that is absent.
 */
#include "mirror/TreeExport.h"

#include "ScriptedUi.h"
#include "TempFolder.h"
#include "text/Encoding.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

#ifdef _WIN32
// A byte-order mark and CR LF line ends, so that every Notepad reads the file. Windows names
// hold no quote.
constexpr std::string_view kFileStart = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
// On Windows the name carries the characters cmd treats specially (&, %, ^) but no double quote,
// since Windows names cannot hold one.
constexpr const char* kAwkwardName = "运行 & 'q) ; $(x) %PATH% ^";
#else
constexpr std::string_view kFileStart = "";
constexpr std::string_view kLineEnd = "\n";
// Elsewhere the name carries a double quote and $(x), which a POSIX shell would expand or split
// on.
constexpr const char* kAwkwardName = "运行 & 'q\") ; $(x)";
#endif

// The drawing's lines as the tree program writes them.
std::string fileOf(const std::vector<std::string>& lines) {
    std::string text(kFileStart);
    for (const std::string& line : lines) {
        text.append(line).append(kLineEnd);
    }
    return text;
}

// Waits for the started program to finish writing: the drawing ends with the file's name.
std::string waitForDrawing(const fs::path& file, const std::string& lastLines) {
    // The program writes after the handler returns. After 20 s the partial text is returned and
    // the comparison below fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string text;
    while (std::chrono::steady_clock::now() < deadline) {
        text = test::readFile(file);
        if (text.ends_with(lastLines)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}

TEST(TreeExportTest, StartsTheTreeProgramWithoutAShellEvenForAnAwkwardRunDirectory) {
    test::TempFolder folder;
    const fs::path run = folder.path() / test::utf8Path(kAwkwardName);
    test::writeFile(run / test::utf8Path("网盘本地镜像") / "docs" / "a.txt", "");
    test::ScriptedUi ui;
    // The run directory is handed over as GB18030 bytes converted from its UTF-8 path.
    TreeExport exporter(ui, utf8ToGb18030(test::utf8Of(run)).value(), LINDQUAY_TREE_PROGRAM);

    exporter.onTreeButtonClicked();
    EXPECT_EQ(ui.log(), (Log{"box 提示 0: 注意：创建目录树文本前请确保【网盘本地镜像】目录中有文件",
                             "box 提示 0: 生成目录树成功-文件在软件根目录下"}));
    EXPECT_EQ(waitForDrawing(run / test::utf8Path("目录树.txt"), fileOf({"a.txt", "        "})),
              fileOf({"文件夹 PATH 列表", test::utf8Of(run / test::utf8Path("网盘本地镜像")),
                      "└─docs", "        a.txt", "        "}));
    // The run directory must be the temporary folder's first entry; a file a shell made from
    // pieces of the awkward name would stand beside it.
    EXPECT_EQ(fs::directory_iterator(folder.path())->path(), run) << "no stray file from a shell";
}

TEST(TreeExportTest, AProgramThatCannotStartGivesOnlyTheFirstMessageAndKeepsTheOldDrawing) {
    test::TempFolder folder;
    test::writeFile(folder.path() / test::utf8Path("目录树.txt"), "an earlier drawing\n");
    test::ScriptedUi ui;
    TreeExport exporter(ui, folder.programPath(), folder.hostPath("no-such-program"));
    exporter.onTreeButtonClicked();
    EXPECT_EQ(ui.log(),
              (Log{"box 提示 0: 注意：创建目录树文本前请确保【网盘本地镜像】目录中有文件"}));
    EXPECT_EQ(test::readFile(folder.path() / test::utf8Path("目录树.txt")), "an earlier drawing\n");
}

TEST(TreeExportTest, WithoutARunDirectoryNothingStartsAndNoFileIsWritten) {
    test::TempFolder folder;
    const fs::path startedIn = fs::current_path();
    // With the temporary folder as the current directory, a drawing written to a relative path
    // would land there and break the is_empty check. The directory is restored at the end.
    fs::current_path(folder.path());
    test::ScriptedUi ui;
    TreeExport exporter(ui, std::nullopt, LINDQUAY_TREE_PROGRAM);
    exporter.onTreeButtonClicked();
    EXPECT_EQ(ui.log().size(), 1u) << "no success message";
    // This gives any wrongly started program time to write before the folder is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_FALSE(fs::exists(test::utf8Path("/目录树.txt")));
    fs::current_path(startedIn);
}

} // namespace
} // namespace lindquay

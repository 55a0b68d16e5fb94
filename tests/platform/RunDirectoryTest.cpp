/*
 * Checks how the run directory is derived from a program's host path, that the program folder
 * names the running test binary's folder, and that the current directory can be set from GB18030
 * program paths. The first test drives `runDirectoryOf` from a table; the others compare against
 * what the kernel reports.
 */
#include "platform/RunDirectory.h"

#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "text/Encoding.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

TEST(RunDirectoryTest, TheRunDirectoryIsTheProgramsFolderOrNothing) {
    // Each host path maps to its folder in GB18030, or to nullopt when refused: no separator, a
    // folder that isn't UTF-8, or a backslash in it.
    const struct {
        const char* programHostPath;
        std::optional<std::string> runDirectory;
    } cases[] = {
        {"/opt/lindquay/bin/lindquay", "/opt/lindquay/bin"},
        {"/工具/lindquay", gb18030("/工具")},
        {"/lindquay", ""}, // the root: joined names start with the separator
        {"/home/한국/lindquay", gb18030("/home/한국")},
        {"/home/\xF0\x9F\x98\x80/lindquay", gb18030("/home/\xF0\x9F\x98\x80")}, // an emoji
        {"/home/\xFF\xFE/lindquay", std::nullopt},                              // no UTF-8
        {"/home/a\\b/lindquay", std::nullopt}, // the program would split at the backslash
        {"/home/me/\xFF\\", "/home/me"},       // only the folder must convert
        {"lindquay", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runDirectoryOf(c.programHostPath), c.runDirectory) << c.programHostPath;
    }
}

TEST(RunDirectoryTest, ProgramFolderIsTheTestBinarysFolder) {
    // The kernel's link to the running binary; its parent, converted from UTF-8, is the expected
    // program folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(programFolder(), utf8ToGb18030(self.parent_path().string()));
}

TEST(RunDirectoryTest, SetCurrentDirectoryAcceptsGbkNames) {
    test::TempFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    const std::string chinese = folder.programPath("运行 目录&'");
    ASSERT_TRUE(createFolder(chinese));
    EXPECT_TRUE(setCurrentDirectory(chinese));
    EXPECT_EQ(std::filesystem::current_path(), folder.path() / "运行 目录&'");
    EXPECT_FALSE(setCurrentDirectory(folder.programPath("missing")));
    // An empty path leads to the file system root.
    EXPECT_TRUE(setCurrentDirectory(""));
    EXPECT_EQ(std::filesystem::current_path(), "/");
    // Restores the earlier working directory so later tests in this process start where they
    // expect.
    std::filesystem::current_path(before);
}

} // namespace
} // namespace lindquay

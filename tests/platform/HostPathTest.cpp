// The program's paths in the host's form, on the host the test runs on: each case gives what
// Linux and what Windows make of it.
#include "platform/HostPath.h"

#include "text/Encoding.h"

#include <gtest/gtest.h>

namespace lindquay {
namespace {

struct HostForms {
    std::optional<std::string> onLinux;
    std::optional<std::string> onWindows;

    const std::optional<std::string>& here() const {
#ifdef _WIN32
        return onWindows;
#else
        return onLinux;
#endif
    }
};

// "乗" is 81 5C in GBK: its second byte is no separator.
const std::string kTrailBackslash = gb18030("乗");

TEST(HostPathTest, ProgramPathsAreWrittenWithTheHostsSeparator) {
    const struct {
        std::string programPath;
        HostForms host;
    } cases[] = {
        {gb18030("网盘\\文件/a.txt"), {"网盘/文件/a.txt", "网盘\\文件\\a.txt"}},
        {"\\\\server//share\\", {"//server//share/", "\\\\server\\\\share\\"}},
        {kTrailBackslash + "\\x", {"乗/x", "乗\\x"}},
        {"", {"", ""}},
        {std::string("a\0b", 3), {std::nullopt, std::nullopt}}, // the host would end it at 0
        {"a\\\x81", {std::nullopt, std::nullopt}},              // cut short: no GB18030
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(gb18030ToUtf8Lossy(c.programPath));
        EXPECT_EQ(toHostPath(c.programPath), c.host.here());
    }
}

TEST(HostPathTest, ANameWithEitherSeparatorHasNoHostForm) {
    const struct {
        std::string name;
        std::optional<std::string> host;
    } cases[] = {
        {gb18030("文件.txt"), "文件.txt"},
        {kTrailBackslash, "乗"},
        {"a\\b", std::nullopt},
        {"a/b", std::nullopt},
        {"\\", std::nullopt},
        {"\xFF", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(gb18030ToUtf8Lossy(c.name));
        EXPECT_EQ(toHostName(c.name), c.host);
    }
}

TEST(HostPathTest, AHostPathIsAProgramPathWhenTheProgramSplitsItAsTheHostDoes) {
    const struct {
        std::string hostPath;
        HostForms program;
    } cases[] = {
        {"/home/网盘/a", {gb18030("/home/网盘/a"), gb18030("/home/网盘/a")}},
        {"C:\\工具\\a", {std::nullopt, gb18030("C:\\工具\\a")}}, // a name on Linux
        {"/home/a\\b", {std::nullopt, "/home/a\\b"}},
        {"/home/\xFF", {std::nullopt, std::nullopt}}, // no UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostPath);
        EXPECT_EQ(fromHostPath(c.hostPath), c.program.here());
    }
}

TEST(HostPathTest, AGivenPathTakesTheHostsSeparator) {
    const HostForms given{"a//b/c/", "a\\\\b\\c\\"};
    EXPECT_EQ(withHostSeparators("a\\/b\\c/"), given.here());
    EXPECT_EQ(withHostSeparators("乗\\"), (HostForms{"乗/", "乗\\"}).here());
}

} // namespace
} // namespace lindquay

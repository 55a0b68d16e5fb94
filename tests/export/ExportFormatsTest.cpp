// Each format's exact text for a few rows that show its rules: quoting, line breaks, folders,
// missing and odd values, a path that would leave the mirror, a text that could not be read.
// On Windows the paths take backslashes.
#include "export/ExportCommand.h"

#include "SqlFile.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Only the paths format ends lines the host's way; the csv and efu expectations below use CRLF on
// every host.
constexpr std::string_view kPathsLineEnd = "\r\n";
#else
constexpr std::string_view kPathsLineEnd = "\n";
#endif

// 1600000000 s after 1970 is 132444736000000000 ticks of 100 ns after 1601; 0 s is
// 116444736000000000. 9e999 is a real too large for a double: SQLite keeps it as Inf.
constexpr const char* kRows =
    "create table cache_file (ID integer primary key, fs_id, parent_path, server_filename,"
    " file_size, md5, server_mtime);"
    "insert into cache_file values"
    " (1, 11, '\\', '课件', 0, null, 1600000000),"
    " (2, 12, '\\课件\\', 'a,\"b\".pdf', 1024, 'x', 0),"
    " (3, 13, '\\课件\\', '第二行' || char(10) || '名', 5, null, null),"
    " (4, 14, '\\', '..', 7, null, '1600000000'),"
    " (5, 15, '/x/', 'y', 'abc', null, 12.5),"
    " (6, 16, '\\课件\\', cast(x'41FF42' as text), 3, null, -11644473600),"
    " (7, 17, '\\', 'r', '18446744073709551616', null, 1600000000.0),"
    " (8, 18, '\\', 'p' || char(8232) || 'q' || char(8233), '18446744073709551615', null, 9e999);";

// One format's run: its exit code, the file text and what goes to standard error.
struct FormatCase {
    const char* format;
    // In these cases 1 goes with warnings on standard error and 0 with none.
    int exitCode;
    // The expected text, "<root>" standing for the mirror's host path and "<sep>" for the host's
    // separator.
    std::string text;
    std::string messages;
};

// Replaces every occurrence. The next search starts past the inserted text, so a replacement that
// contains what it replaces is not matched again.
std::string replaced(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Row by row: 1 is a folder of size 0, 2 needs quoting, 3 has a line break in its name, 4 is named
// .., and 5 has a parent in forward slashes and a text size. Row 6 holds the name that can't be
// read, and 7 and 8 have sizes just past and at the largest 64-bit unsigned value. Times range
// over integer, text, real, NULL, a negative value and Inf.
TEST(ExportFormatsTest, EachFormatWritesTheRowsAsItsRulesSay) {
    // Every format warns once, for row 6 alone.
    const std::string unreadable =
        "lindquay-export: 1 行含有无法读取的文字，已写成 U+FFFD (rows held text that could not "
        "be read, written as U+FFFD)\n";
    // Only efu and paths leave rows out, and each says how many in one line.
    const auto leftOut = [](int rows) {
        return "lindquay-export: " + std::to_string(rows) +
               " 行在镜像中没有路径，没有写入 (rows have no path in the mirror and were left "
               "out)\n";
    };
    // efu drops row 4, whose .. would climb out of the mirror, and leaves a size empty unless it
    // is a whole number in range. A time becomes 100-ns ticks since 1601: 1600000000 × 10000000 +
    // 116444736000000000 = 132444736000000000, and -11644473600 lands on 0. NULL, 12.5 and Inf
    // give empty fields, while 1600000000.0 counts as whole. Attributes is 16 for a folder.
    const FormatCase cases[] = {
        {"efu", 1,
         "Filename,Size,Date Modified,Date Created,Attributes\r\n"
         "<root><sep>课件,0,132444736000000000,132444736000000000,16\r\n"
         "\"<root><sep>课件<sep>a,\"\"b\"\".pdf\",1024,116444736000000000,116444736000000000,0\r\n"
         "\"<root><sep>课件<sep>第二行\n名\",5,,,0\r\n"
         "<root><sep>x<sep>y,,,,0\r\n"
         "<root><sep>课件<sep>A\xEF\xBF\xBD"
         "B,3,0,0,0\r\n"
         "<root><sep>r,,132444736000000000,132444736000000000,0\r\n"
         "<root><sep>p\u2028q\u2029,18446744073709551615,,,0\r\n",
         unreadable + leftOut(1)},
        {"csv", 1,
         "id,parent_path,server_filename,file_size,server_mtime,is_folder\r\n"
         "1,\\,课件,0,1600000000,1\r\n"
         "2,\\课件\\,\"a,\"\"b\"\".pdf\",1024,0,0\r\n"
         "3,\\课件\\,\"第二行\n名\",5,,0\r\n"
         "4,\\,..,7,1600000000,0\r\n"
         "5,/x/,y,abc,12.5,0\r\n"
         "6,\\课件\\,A\xEF\xBF\xBD"
         "B,3,-11644473600,0\r\n"
         "7,\\,r,18446744073709551616,1600000000.0,0\r\n"
         "8,\\,p\u2028q\u2029,18446744073709551615,Inf,0\r\n",
         unreadable},
        {"jsonl", 1,
         "{\"id\":1,\"parent_path\":\"\\\\\",\"server_filename\":\"课件\",\"file_size\":0,"
         "\"server_mtime\":1600000000,\"is_folder\":true}\n"
         "{\"id\":2,\"parent_path\":\"\\\\课件\\\\\",\"server_filename\":\"a,\\\"b\\\".pdf\","
         "\"file_size\":1024,\"server_mtime\":0,\"is_folder\":false}\n"
         "{\"id\":3,\"parent_path\":\"\\\\课件\\\\\",\"server_filename\":\"第二行\\n名\","
         "\"file_size\":5,\"server_mtime\":null,\"is_folder\":false}\n"
         "{\"id\":4,\"parent_path\":\"\\\\\",\"server_filename\":\"..\",\"file_size\":7,"
         "\"server_mtime\":\"1600000000\",\"is_folder\":false}\n"
         "{\"id\":5,\"parent_path\":\"/x/\",\"server_filename\":\"y\",\"file_size\":\"abc\","
         "\"server_mtime\":12.5,\"is_folder\":false}\n"
         "{\"id\":6,\"parent_path\":\"\\\\课件\\\\\",\"server_filename\":\"A\xEF\xBF\xBD"
         "B\",\"file_size\":3,\"server_mtime\":-11644473600,\"is_folder\":false}\n"
         "{\"id\":7,\"parent_path\":\"\\\\\",\"server_filename\":\"r\","
         "\"file_size\":\"18446744073709551616\",\"server_mtime\":1.6e+09,"
         "\"is_folder\":false}\n"
         "{\"id\":8,\"parent_path\":\"\\\\\",\"server_filename\":\"p\\u2028q\\u2029\","
         "\"file_size\":\"18446744073709551615\",\"server_mtime\":\"Inf\","
         "\"is_folder\":false}\n",
         unreadable},
        {"paths", 1,
         "<root><sep>课件<eol>"
         "<root><sep>课件<sep>a,\"b\".pdf<eol>"
         "<root><sep>x<sep>y<eol>"
         "<root><sep>课件<sep>A\xEF\xBF\xBD"
         "B<eol>"
         "<root><sep>r<eol>"
         "<root><sep>p\u2028q\u2029<eol>",
         unreadable + leftOut(2)},
    };
    test::TempFolder folder;
    const fs::path run = folder.path() / test::utf8Path("运行 目录");
    fs::create_directories(run);
    // The cache sits at its default name in the run folder, so only the format and the output are
    // passed.
    test::runSql(test::utf8Of(run / "BaiduYunCacheFileV0.db"), kRows);
    // The mirror folder beside the program, from which the efu and paths paths start.
    const std::string root = test::utf8Of(run / test::utf8Path("网盘本地镜像"));
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        const fs::path output = folder.path() / (std::string("list.") + c.format);
        std::string messages;
        ExportSurroundings surroundings;
        surroundings.runDirectory = folder.programPath("运行 目录");
        surroundings.sayOnStandardError = [&](std::string_view text) { messages += text; };

        // csv writes each stored value as it is, text, real and Inf included. A field with a
        // comma, quote or line break is quoted and its quotes doubled; U+2028 and U+2029 need no
        // quotes, and no row is left out.
        const int exitCode =
            runExportCommand({"--format", c.format, "--out", test::utf8Of(output)}, surroundings);

        EXPECT_EQ(exitCode, c.exitCode);
        const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
        // <eol> appears only in the paths case, and only efu and paths use <sep>; csv and jsonl
        // keep parent_path as stored.
        const std::string expected = replaced(
            replaced(replaced(c.text, "<root>", root), "<sep>", separator), "<eol>", kPathsLineEnd);
        // jsonl keeps each value's type: integers and reals are numbers, with 1600000000.0 written
        // 1.6e+09, and text stays a string even when it reads as a number. Inf becomes the string
        // "Inf", NULL becomes null, U+2028 and U+2029 are escaped, and is_folder is a boolean.
        EXPECT_EQ(test::readFile(output), expected);
        // paths writes only full paths, one per line, and leaves out row 3, whose name holds a
        // line break, as well as row 4.
        EXPECT_EQ(messages, c.messages);
    }
}

// Where cache_file has isdir, a row's 1 or 0 there says what it is: an empty file stays a file
// and a folder with a size a folder. NULL or another value leaves it to the size, as for a table
// without the column (above).
TEST(ExportFormatsTest, IsdirTellsAFolderFromAnEmptyFile) {
    // Rows 1 and 2 decide by isdir against what their sizes suggest: an empty file and a folder of
    // 4096. Rows 3 to 5, with NULL, 2 and NULL, fall back to the size, so 0 gives a folder and 5
    // gives a file.
    const FormatCase cases[] = {
        {"csv", 0,
         "id,parent_path,server_filename,file_size,server_mtime,is_folder\r\n"
         "1,\\,空文件.txt,0,,0\r\n"
         "2,\\,课件,4096,,1\r\n"
         "3,\\,旧,0,,1\r\n"
         "4,\\,二,0,,1\r\n"
         "5,\\,a.txt,5,,0\r\n",
         ""},
        {"efu", 0,
         "Filename,Size,Date Modified,Date Created,Attributes\r\n"
         "<root><sep>空文件.txt,0,,,0\r\n"
         "<root><sep>课件,4096,,,16\r\n"
         "<root><sep>旧,0,,,16\r\n"
         "<root><sep>二,0,,,16\r\n"
         "<root><sep>a.txt,5,,,0\r\n",
         ""},
        {"jsonl", 0,
         "{\"id\":1,\"parent_path\":\"\\\\\",\"server_filename\":\"空文件.txt\",\"file_size\":0,"
         "\"server_mtime\":null,\"is_folder\":false}\n"
         "{\"id\":2,\"parent_path\":\"\\\\\",\"server_filename\":\"课件\",\"file_size\":4096,"
         "\"server_mtime\":null,\"is_folder\":true}\n"
         "{\"id\":3,\"parent_path\":\"\\\\\",\"server_filename\":\"旧\",\"file_size\":0,"
         "\"server_mtime\":null,\"is_folder\":true}\n"
         "{\"id\":4,\"parent_path\":\"\\\\\",\"server_filename\":\"二\",\"file_size\":0,"
         "\"server_mtime\":null,\"is_folder\":true}\n"
         "{\"id\":5,\"parent_path\":\"\\\\\",\"server_filename\":\"a.txt\",\"file_size\":5,"
         "\"server_mtime\":null,\"is_folder\":false}\n",
         ""},
    };
    test::TempFolder folder;
    // The cache lies in the temporary folder itself, which is also the run directory here.
    test::runSql(folder.hostPath("BaiduYunCacheFileV0.db"),
                 "create table cache_file (ID integer primary key, parent_path, server_filename,"
                 " file_size, isdir);"
                 "insert into cache_file values (1, '\\', '空文件.txt', 0, 0),"
                 " (2, '\\', '课件', 4096, 1), (3, '\\', '旧', 0, null), (4, '\\', '二', 0, 2),"
                 " (5, '\\', 'a.txt', 5, null);");
    // The mirror is therefore directly under that folder.
    const std::string root = test::utf8Of(folder.path() / test::utf8Path("网盘本地镜像"));
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        const fs::path output = folder.path() / (std::string("list.") + c.format);
        std::string messages;
        ExportSurroundings surroundings;
        surroundings.runDirectory = folder.programPath();
        surroundings.sayOnStandardError = [&](std::string_view text) { messages += text; };

        // No row is odd, so each format completes with exit 0 and writes no messages.
        EXPECT_EQ(
            runExportCommand({"--format", c.format, "--out", test::utf8Of(output)}, surroundings),
            c.exitCode);
        const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
        // No paths case runs here, so only <root> and <sep> need replacing.
        EXPECT_EQ(test::readFile(output),
                  replaced(replaced(c.text, "<root>", root), "<sep>", separator));
        EXPECT_EQ(messages, c.messages);
    }
}

} // namespace
} // namespace lindquay

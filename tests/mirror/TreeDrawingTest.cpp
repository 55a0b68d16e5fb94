/*
 * Tests drawTree, which writes a drawing of a folder to a stdio stream. draw() captures that
 * drawing through a temporary stream and hands it back as one string. On Windows it first turns
 * each CR LF into a bare LF, so one expected text serves every platform. The first test expects
 * files before folders, each group in name order, with the caller's shown text standing in for the
 * real path in the header.
 */
#include "mirror/TreeDrawing.h"

#include "SymbolicLink.h"
#include "TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

// The drawing, its line ends (CR LF on Windows) given as "\n".
std::string draw(const fs::path& folder, const std::string& shown) {
    std::FILE* out = std::tmpfile();
    drawTree(test::utf8Of(folder), shown, out);
    // ftell after drawTree gives the number of bytes written, which sizes the buffer. The resize
    // then keeps only what fread actually read back.
    std::string drawing(static_cast<std::size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    drawing.resize(std::fread(drawing.data(), 1, drawing.size(), out));
    std::fclose(out);
#ifdef _WIN32
    std::string lines;
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        // At a CR that opens a CR LF pair the CR is skipped, and the LF is pushed on the next
        // pass. A lone CR is kept.
        if (drawing.compare(i, 2, "\r\n") != 0) {
            lines.push_back(drawing[i]);
        }
    }
    return lines;
#else
    return drawing;
#endif
}

TEST(TreeDrawingTest, DrawsFilesThenFoldersInNameOrder) {
    test::TempFolder folder;
    const fs::path root = folder.path() / test::utf8Path("网盘本地镜像");
    test::writeFile(root / "b.txt", "");
    test::writeFile(root / "a.txt", "");
    test::writeFile(root / "docs" / "readme.md", "");
    fs::create_directories(root / "docs" / "old");
    test::writeFile(root / test::utf8Path("照片") / test::utf8Path("合影.jpg"), "");
    fs::create_directories(folder.path() / "elsewhere" / "inside");
    // The link points at a folder holding "inside", yet it is drawn among the files and "inside"
    // never appears, so the link is not followed.
    ASSERT_TRUE(test::makeSymbolicLink(folder.path() / "elsewhere", root / "link"));

    EXPECT_EQ(draw(root, "/run/网盘本地镜像"), "文件夹 PATH 列表\n"
                                               "/run/网盘本地镜像\n"
                                               "│  a.txt\n"
                                               "│  b.txt\n"
                                               "│  link\n"
                                               "│  \n"
                                               "├─docs\n"
                                               "│  │  readme.md\n"
                                               "│  │  \n"
                                               "│  └─old\n"
                                               "└─照片\n"
                                               "        合影.jpg\n"
                                               "        \n");
}

TEST(TreeDrawingTest, EmptyAndMissingFolders) {
    test::TempFolder folder;
    EXPECT_EQ(draw(folder.path(), "X"), "文件夹 PATH 列表\nX\n");
    // A missing folder still gets the header and the shown text, then one line naming the shown
    // text as an invalid path.
    EXPECT_EQ(draw(folder.path() / "missing", "M"), "文件夹 PATH 列表\nM\n无效的路径 - M\n");
}

} // namespace
} // namespace lindquay

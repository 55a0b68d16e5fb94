#include "ui/RowStore.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace lindquay {
namespace {

TEST(RowStoreTest, CellsReadBackAndMissingOnesAreEmpty) {
    RowStore store;
    EXPECT_EQ(store.append({{"1", "\\docs\\", "a.txt", "1024"}, {"2", "", "", ""}}), 0);
    EXPECT_EQ(store.append({{"3", "\\", "b", "0"}}), 2);
    EXPECT_EQ(store.rowCount(), 3);
    EXPECT_EQ(store.cellText(0, 1), "\\docs\\");
    EXPECT_EQ(store.cellText(0, 3), "1024");
    EXPECT_EQ(store.cellText(1, 2), "");
    EXPECT_EQ(store.cellText(0, 8), "");
    EXPECT_EQ(store.cellText(-1, 0), "");
    EXPECT_EQ(store.cellText(3, 0), "");

    EXPECT_TRUE(store.setCellText(1, 2, "new"));
    EXPECT_EQ(store.cellText(1, 2), "new");
    EXPECT_EQ(store.cellText(1, 0), "2");
    EXPECT_FALSE(store.setCellText(1, 4, "x"));
    EXPECT_FALSE(store.setCellText(5, 0, "x"));

    store.clear();
    EXPECT_EQ(store.rowCount(), 0);
    EXPECT_EQ(store.cellText(0, 0), "");
}

TEST(RowStoreTest, ReadersOnOtherThreadsSeeWholeRowsWhileTheListIsRebuilt) {
    RowStore store;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            const int count = store.rowCount();
            for (int row = 0; row < count; row += 97) {
                const std::string number = store.cellText(row, 0);
                const std::string name = store.cellText(row, 2);
                // A row read after a clear is empty; one read whole has matching cells.
                if (!number.empty() && !name.empty() && name != "n" + number) {
                    ++torn;
                }
            }
        }
    });
    for (int round = 0; round < 50; ++round) {
        store.clear();
        std::vector<ListRow> rows;
        for (int i = 1; i <= 2000; ++i) {
            rows.push_back({std::to_string(i), "\\", "n" + std::to_string(i), "1"});
        }
        store.append(std::move(rows));
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

TEST(RowStoreTest, EveryCellReadsBackExactlyAsAppendedUpToItsFirstZeroByte) {
    const std::string longPath = "\\" + std::string(3 << 20, 'p') + "\\"; // larger than a block
    const std::string gbkName = "\xB1\xA8\xB8\xE6.pdf";                   // 报告.pdf
    const std::vector<ListRow> rows = {
        {"1", "\\docs\\", "a.txt", "1024"},
        {"7", "\\docs\\", gbkName, ""}, // a number that is not the index
        {"", "", "", ""},               // every cell empty
        {"4", std::string("\\a\0b", 4), std::string("n\0m", 3),
         std::string("1\0"
                     "2",
                     3)},
        {"5", longPath, std::string(2 << 20, 'n'), "0"},
        {"6", "\\docs\\", "b", "0"},
    };
    const std::vector<ListRow> expected = {
        {"1", "\\docs\\", "a.txt", "1024"},
        {"7", "\\docs\\", gbkName, ""},
        {"", "", "", ""},
        {"4", "\\a", "n", "1"},
        {"5", longPath, std::string(2 << 20, 'n'), "0"},
        {"6", "\\docs\\", "b", "0"},
    };
    RowStore store;
    EXPECT_EQ(store.append(std::vector<ListRow>(rows)), 0);
    ASSERT_EQ(store.rowCount(), static_cast<int>(expected.size()));
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(store.row(static_cast<int>(row)), expected[row]) << "row " << row;
        for (int column = 0; column < kListColumnCount; ++column) {
            EXPECT_EQ(store.cellText(static_cast<int>(row), column), expected[row][column])
                << row << ", " << column;
        }
    }
    EXPECT_TRUE(store.setCellText(0, 0, "one"));
    EXPECT_TRUE(store.setCellText(5, 1, std::string("x\0y", 3)));
    EXPECT_EQ(store.cellText(0, 0), "one");
    EXPECT_EQ(store.cellText(5, 1), "x");
    EXPECT_EQ(store.cellText(0, 1), "\\docs\\") << "a shared parent is written for one row only";
}

// A million rows that share a few hundred parent paths keep each path once: the store holds
// about the rows' names and sizes, not a copy of the parent path per row.
TEST(RowStoreTest, SharedParentPathsAreKeptOnce) {
    RowStore store;
    std::vector<ListRow> rows;
    const std::string parentStem = "\\" + std::string(200, 'p');
    for (int i = 0; i < 200000; ++i) {
        rows.push_back({std::to_string(i + 1), parentStem + std::to_string(i % 300) + "\\",
                        "n" + std::to_string(i), "1"});
    }
    store.append(std::move(rows));
    EXPECT_EQ(store.cellText(199999, 1), parentStem + std::to_string(199999 % 300) + "\\");
    EXPECT_EQ(store.cellText(199999, 0), "200000");
    // Names, sizes and records take about 20 bytes a row; copies of the paths would take 200.
    EXPECT_LT(store.bytesHeld(), 200000u * 60u);
}

TEST(RowStoreTest, ConcurrentReadersSeeWholeRowsWhileTheWriterAppendsSetsAndClears) {
    RowStore store;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                const int count = store.rowCount();
                for (int row = 0; row < count; row += 31) {
                    const ListRow cells = store.row(row);
                    // A row is empty (gone) or whole: its name and size match its number.
                    if (!cells[0].empty() && (cells[2] != "n" + cells[0] || cells[3] != cells[0]) &&
                        cells[2] != "set") {
                        ++torn;
                    }
                    ++reads;
                }
            }
        });
    }
    for (int round = 0; round < 40; ++round) {
        store.clear();
        for (int batch = 0; batch < 4; ++batch) {
            std::vector<ListRow> rows;
            const int first = store.rowCount();
            for (int i = first + 1; i <= first + 500; ++i) {
                rows.push_back({std::to_string(i), "\\d" + std::to_string(i % 7) + "\\",
                                "n" + std::to_string(i), std::to_string(i)});
            }
            store.append(std::move(rows));
            store.setCellText(first, 2, "set");
        }
    }
    done = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(torn, 0);
    EXPECT_GT(reads, 0);
}

} // namespace
} // namespace lindquay

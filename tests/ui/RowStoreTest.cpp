#include "ui/RowStore.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace lindquay {
namespace {

// Whether a writer racing readers goes on with another round: for `minimum` rounds, then until
// the readers have read something, however late they start, but for no more than a minute after
// `start`: readers that never see a row are a fault to report, not to wait for.
bool anotherRound(int round, int minimum, long readsSoFar,
                  std::chrono::steady_clock::time_point start) {
    return round < minimum ||
           (readsSoFar == 0 && std::chrono::steady_clock::now() < start + std::chrono::minutes(1));
}

TEST(RowStoreTest, CellsReadBackAndMissingOnesAreEmpty) {
    RowStore store;
    EXPECT_EQ(
        store.append(std::vector<ListRow>{{"1", "\\docs\\", "a.txt", "1024"}, {"2", "", "", ""}}),
        2);
    EXPECT_EQ(store.append(std::vector<ListRow>{{"3", "\\", "b", "0"}}), 1);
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
        {"", "", "", ""},               // every cell empty: numbered by its place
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
        {"3", "", "", ""},
        {"4", "\\a", "n", "1"},
        {"5", longPath, std::string(2 << 20, 'n'), "0"},
        {"6", "\\docs\\", "b", "0"},
    };
    RowStore store;
    EXPECT_EQ(store.append(std::vector<ListRow>(rows)), static_cast<int>(rows.size()));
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

// The hidden isdir cell reads back as appended where it is "0" or "1", the only texts the
// folder rule reads, and empty for anything else; it shares its record with the parent path's
// id, so every row here has a parent of its own. Keeping it costs no byte.
TEST(RowStoreTest, TheIsDirCellKeepsZeroAndOneInTheRowsOwnBytes) {
    const struct {
        std::string appended;
        const char* kept;
    } cases[] = {
        {"0", "0"},  {"1", "1"},   {"", ""},
        {"2", ""},   {"10", ""},   {" 1", ""},
        {"1.0", ""}, {"\xFF", ""}, {std::string("1\0x", 3), "1"},
    };
    const auto rowAt = [](std::size_t i, std::string isDir) -> ListRow {
        return {std::to_string(i + 1), "\\p" + std::to_string(i) + "\\", "n" + std::to_string(i),
                std::to_string(i * 3), std::move(isDir)};
    };
    std::vector<ListRow> marked;
    std::vector<ListRow> unmarked;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        marked.push_back(rowAt(i, cases[i].appended));
        unmarked.push_back(rowAt(i, ""));
    }
    RowStore store;
    RowStore storeWithout;
    ASSERT_EQ(store.append(std::vector<ListRow>(marked)), static_cast<int>(std::size(cases)));
    ASSERT_EQ(storeWithout.append(std::move(unmarked)), static_cast<int>(std::size(cases)));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const int row = static_cast<int>(i);
        ListRow expected = marked[i];
        expected[kIsDirCell] = cases[i].kept;
        EXPECT_EQ(store.row(row), expected);
        EXPECT_EQ(store.cellText(row, kIsDirCell), cases[i].kept);
        EXPECT_EQ(storeWithout.cellText(row, kIsDirCell), "") << "a row appended without it";
    }
    EXPECT_FALSE(store.setCellText(1, kIsDirCell, "0")) << "the hidden cell comes with its row";
    EXPECT_EQ(store.cellText(1, kIsDirCell), "1");
    EXPECT_EQ(store.bytesHeld(), storeWithout.bytesHeld());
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
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; anotherRound(round, 40, reads, start); ++round) {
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

// Rows in every text block read back as written: some 9 MiB of short names and sizes fill three
// 4 MiB blocks, and every row is read.
TEST(RowStoreTest, RowsInEveryBlockReadBack) {
    constexpr int kRows = 420000;
    const auto rowAt = [](int i) -> ListRow {
        return {std::to_string(i + 1), "\\d" + std::to_string(i % 13) + "\\",
                "file" + std::to_string(i) + ".txt", std::to_string(i * 7)};
    };
    std::vector<ListRow> rows;
    rows.reserve(kRows);
    std::size_t nameAndSizeBytes = 0;
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(rowAt(i));
        nameAndSizeBytes += rows.back()[2].size() + rows.back()[3].size() + 2;
    }
    ASSERT_GT(nameAndSizeBytes, std::size_t{8} << 20) << "the rows must need a third block";
    RowStore store;
    ASSERT_EQ(store.append(std::move(rows)), kRows);
    ASSERT_EQ(store.rowCount(), kRows);
    int wrong = 0;
    for (int i = 0; i < kRows; ++i) {
        const ListRow read = store.row(i);
        if (read != rowAt(i) && ++wrong <= 3) {
            ADD_FAILURE() << "row " << i << " reads " << read[2] << ", " << read[3];
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A store whose texts may take one 4 MiB block fills after some 4,000 rows of 1,000-byte names:
// it takes the rows of a batch up to the first that no longer fits, says how many, and keeps
// nothing of the rest.
TEST(RowStoreTest, AFullStoreTakesTheRowsBeforeTheFirstThatNoLongerFits) {
    constexpr std::size_t kOneBlock = std::size_t{4} << 20;
    const std::string parent = "\\docs\\";
    const auto rowAt = [&](int i) -> ListRow {
        return {std::to_string(i + 1), parent,
                std::string(1000, static_cast<char>('a' + i % 26)) + std::to_string(i), "1"};
    };
    const auto rowsFrom = [&](int first, int count) {
        std::vector<ListRow> rows;
        for (int i = first; i < first + count; ++i) {
            rows.push_back(rowAt(i));
        }
        return rows;
    };
    const auto textBytes = [](const ListRow& row) { return row[2].size() + row[3].size() + 2; };

    RowStore store(kOneBlock);
    ASSERT_EQ(store.append(rowsFrom(0, 3000)), 3000);
    const int taken = store.append(rowsFrom(3000, 3000));
    ASSERT_GT(taken, 0);
    ASSERT_LT(taken, 3000);
    EXPECT_EQ(store.rowCount(), 3000 + taken);

    // Every row that fitted was taken: the next one would have passed the block's end.
    std::size_t used = parent.size() + 1;
    for (int i = 0; i < 3000 + taken; ++i) {
        used += textBytes(rowAt(i));
    }
    EXPECT_LE(used, kOneBlock);
    EXPECT_GT(used + textBytes(rowAt(3000 + taken)), kOneBlock);

    EXPECT_EQ(store.row(0), rowAt(0));
    EXPECT_EQ(store.row(3000 + taken - 1), rowAt(3000 + taken - 1));
    EXPECT_EQ(store.row(3000 + taken), ListRow{}) << "a row not taken is not there";

    std::vector<ListRow> oddlyNumbered = rowsFrom(3000 + taken, 2);
    oddlyNumbered[0][0] = "x";
    EXPECT_EQ(store.append(std::move(oddlyNumbered)), 0) << "full: nothing taken";
    EXPECT_EQ(store.rowCount(), 3000 + taken);
    EXPECT_EQ(store.cellText(3000 + taken, 0), "");
    EXPECT_EQ(store.append({}), 0);

    store.clear();
    EXPECT_EQ(store.append(rowsFrom(0, 4000)), 4000) << "a cleared store has its room again";
}

// Each round rebuilds the list with texts of its own (its parent, names and sizes carry the
// round), so that a row put together from two lists is seen: every row a reader gets is empty
// (gone) or has its cells from one round.
TEST(RowStoreTest, ARowReadWhileTheListIsRebuiltComesFromOneList) {
    RowStore store;
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<long> rowsRead{0};
    const auto consistent = [](const ListRow& cells) {
        if (cells[0].empty()) {
            return cells == ListRow{};
        }
        const std::string& round = cells[3];
        return cells[1] == "\\r" + round + "\\" && cells[2] == "r" + round + "n" + cells[0];
    };
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                const int count = store.rowCount();
                for (int row = 0; row < count; ++row) {
                    if (!consistent(store.row(row))) {
                        ++mixed;
                    }
                    ++rowsRead;
                }
            }
        });
    }
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; anotherRound(round, 100, rowsRead, start); ++round) {
        store.clear();
        for (int batch = 0; batch < 4; ++batch) {
            std::vector<ListRow> rows;
            const int first = store.rowCount();
            for (int i = first + 1; i <= first + 500; ++i) {
                rows.push_back({std::to_string(i), "\\r" + std::to_string(round) + "\\",
                                "r" + std::to_string(round) + "n" + std::to_string(i),
                                std::to_string(round)});
            }
            store.append(std::move(rows));
        }
    }
    done = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(rowsRead, 0);
}

} // namespace
} // namespace lindquay

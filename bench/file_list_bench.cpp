// The file list's load of a large cache database against its floor.
//
//   floor:  step "select * from cache_file order by ID Asc" and keep the three columns as
//           GB18030 texts, nothing else;
//   empty:  the program's window, shown, with no rows (what the window itself costs);
//   load:   the click on 按钮4 in the real window (offscreen): open, load into the model with
//           its event passes, up to the report box; then the view with every row in it:
//           scrolling to the end, selecting the last row, one repaint.
//
//   yardstick: with a read_limit program given, the shared floor (`read_limit DB --cp936`,
//           built from ../shared/bench/read_limit.c) in the same run, on the same file;
//           bench/yardstick.sh makes its cache with ../shared/bench/make_cache_db.py.
//
// usage: bench_file_list [entries=1000000] [runs=5] [run directory] [read_limit program]
// Without a run directory (or with "-") a cache of `entries` rows of the project's own shape is
// generated into a temporary one.
#include "ChildMeasure.h"
#include "InputGapMeter.h"
#include "OffscreenApplication.h"
#include "SampleCache.h"
#include "app/qt/QtProgram.h"
#include "text/Encoding.h"
#include "ui/qt/LayoutWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include "ui/qt/ReportList.h"
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace lindquay;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bench::Figures measureFloor(const std::string& databaseFile) {
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "select * from cache_file order by ID Asc", -1, &statement, nullptr);
    std::array<int, 3> columns{};
    const char* names[] = {"parent_path", "server_filename", "file_size"};
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        for (int c = 0; c < 3; ++c) {
            if (sqlite3_stricmp(sqlite3_column_name(statement, i), names[c]) == 0) {
                columns[static_cast<std::size_t>(c)] = i;
            }
        }
    }
    std::vector<std::array<std::string, 3>> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::array<std::string, 3>& row = rows.emplace_back();
        for (std::size_t c = 0; c < 3; ++c) {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, columns[c]));
            row[c] = text != nullptr ? utf8ToGb18030(text).value_or(std::string()) : std::string();
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return {{"seconds", secondsSince(start)}, {"rows", static_cast<double>(rows.size())}};
}

bench::Figures measureWindow(const std::filesystem::path& runDirectory, bool load) {
    const bench::OffscreenApplication application;
    std::filesystem::current_path(runDirectory);
    QtProgram program(
        {utf8ToGb18030(runDirectory.string()).value(), [](int code) { std::_Exit(code); }, ""});
    program.start();
    LayoutWindow* window = program.mainWindow();
    if (!load) {
        QApplication::processEvents();
        return {{"seconds", 0}};
    }

    bench::InputGapMeter inputGap;

    auto* list = window->findChild<ReportList*>(QStringLiteral("超级列表框_员工信息"));
    double firstRowsSeconds = -1;
    double seconds = 0;
    int rows = 0;
    const auto start = Clock::now();
    QTimer boxWatcher;
    boxWatcher.setInterval(1);
    QObject::connect(&boxWatcher, &QTimer::timeout, [&] {
        if (firstRowsSeconds < 0 && list->model()->rowCount() > 0) {
            firstRowsSeconds = secondsSince(start);
        }
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seconds = secondsSince(start);
            rows = list->model()->rowCount();
            inputGap.stop();
            boxWatcher.stop();
            box->accept();
        }
    });
    inputGap.start();
    boxWatcher.start();
    window->findChild<QPushButton*>(QStringLiteral("按钮4"))->click();

    // The view with every row in it: scrolling to the end and selecting the last row, each
    // until the window has painted it.
    const auto timed = [](auto&& action) {
        const auto begin = Clock::now();
        action();
        QApplication::processEvents();
        return secondsSince(begin) * 1000.0;
    };
    const double scrollMs = timed([&] { list->scrollToBottom(); });
    const double selectMs = timed([&] { list->selectRow(list->model()->rowCount() - 1); });
    const double repaintMs = timed([&] { list->viewport()->repaint(); });
    return {{"seconds", seconds},
            {"scroll_to_end_ms", scrollMs},
            {"select_last_ms", selectMs},
            {"repaint_ms", repaintMs},
            {"rows", static_cast<double>(rows)},
            {"first_rows_after_s", firstRowsSeconds},
            {"longest_input_gap_ms", inputGap.longestMs()},
            {"timer_ticks", static_cast<double>(inputGap.ticks())}};
}

} // namespace

int main(int argc, char* argv[]) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

    const std::filesystem::path runDirectory =
        argc > 3 && std::string_view(argv[3]) != "-"
            ? std::filesystem::path(argv[3])
            : std::filesystem::temp_directory_path() /
                  ("lindquay-bench-list-" + std::to_string(entries));
    const std::string readLimit = argc > 4 ? argv[4] : "";
    std::filesystem::create_directories(runDirectory);
    const std::string databaseFile = (runDirectory / "BaiduYunCacheFileV0.db").string();
    if (!std::filesystem::exists(databaseFile)) {
        // Written by a child, so that this process stays small: children inherit its pages.
        const bench::Figures written = bench::measureInChild([&] {
            sample::TreeShape shape;
            shape.entries = entries;
            const auto error =
                sample::writeCacheDatabase(databaseFile, sample::generateTree(shape));
            return bench::Figures{{"ok", error ? 0.0 : 1.0}};
        });
        if (written.count("ok") == 0 || written.at("ok") != 1.0) {
            std::fprintf(stderr, "cannot write %s\n", databaseFile.c_str());
            return 1;
        }
    }
    std::printf("file list load, %d entries, %s\n", entries, databaseFile.c_str());

    std::vector<bench::Figures> floor, yardstick, empty, load;
    for (int run = 0; run < runs; ++run) {
        floor.push_back(bench::measureInChild([&] { return measureFloor(databaseFile); }));
        if (!readLimit.empty()) {
            yardstick.push_back(bench::measureProgram({readLimit, databaseFile, "--cp936"}));
        }
        empty.push_back(bench::measureInChild([&] { return measureWindow(runDirectory, false); }));
        load.push_back(bench::measureInChild([&] { return measureWindow(runDirectory, true); }));
    }
    std::vector<std::pair<std::string, std::vector<bench::Figures>>> variants = {
        {"floor (step + copy as GB18030)", floor},
        {"window without rows", empty},
        {"load in the real window", load}};
    if (!readLimit.empty()) {
        variants.insert(variants.begin() + 1, {"yardstick read_limit --cp936", yardstick});
    }
    bench::printMedians(variants);
    const auto ratio = [&](const std::vector<bench::Figures>& base, const char* figure) {
        std::vector<double> ours, theirs;
        for (const bench::Figures& run : load) {
            ours.push_back(run.at(figure));
        }
        for (const bench::Figures& run : base) {
            theirs.push_back(run.at(figure));
        }
        return bench::median(ours) / bench::median(theirs);
    };
    std::printf("load / floor: time %.2fx, peak memory %.2fx\n", ratio(floor, "seconds"),
                ratio(floor, "peak_mib"));
    if (!readLimit.empty()) {
        std::printf("load / yardstick: time %.2fx, peak memory %.2fx\n",
                    ratio(yardstick, "seconds"), ratio(yardstick, "peak_mib"));
    }
    return 0;
}

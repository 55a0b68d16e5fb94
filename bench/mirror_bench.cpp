// The mirror workers and the tree drawing against their floors, on the disk and on tmpfs.
//
//   floor:            a bare loop: one mkdir per folder (the generated order lists a folder
//                     before its contents), one open + close per file;
//   createMirrorTree: the click on 按钮1 in the real window (offscreen) with the list loaded,
//                     the progress label live, until the worker gives 按钮1 back;
//   lindquay-tree and `tree -a`: drawing the finished mirror into a file (time, peak memory).
// Every run starts from an empty folder, and the floor and the mirror take turns going first.
//
// usage: bench_mirror [--cache=DB] [--limit=PROGRAM] [--again] [--keep] <lindquay-tree>
// [entries=1000000] [runs=3]
//                     [folders...]
//   --cache:  the entries are the first rows of that cache database's cache_file (one made by
//             the shared yardstick's make_cache_db.py) instead of the project's generated tree;
//   --limit:  the floor is that program (the shared yardstick's mirror_limit), run as
//             `PROGRAM cache DB ROOT` in a process of its own, instead of the bare loop;
//   --again:  each side runs twice and the second run, over the finished mirror, is measured
//             (with --limit only);
//   --keep:   the last mirror is left in place (to count the calls of a run alone, say).
// A <lindquay-tree> of "-" leaves the drawing out.
#include "ChildMeasure.h"
#include "InputGapMeter.h"
#include "OffscreenApplication.h"
#include "SampleCache.h"
#include "mirror/MirrorWorkers.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/qt/LayoutWindow.h"
#include "ui/qt/QtUi.h"

#include <QApplication>
#include <sqlite3.h>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace lindquay;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string g_cacheFile; // empty: the generated tree
std::string g_limitProgram;
bool g_again = false; // measure a second run over the finished mirror
bool g_keep = false;  // leave the last mirror in place

std::vector<sample::CacheEntry> entriesOfCache(const std::string& file, int count) {
    std::vector<sample::CacheEntry> entries;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "select parent_path, server_filename, file_size from cache_file "
                       "order by ID limit ?",
                       -1, &rows, nullptr);
    sqlite3_bind_int(rows, 1, count);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        sample::CacheEntry entry;
        entry.parentPath = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        entry.serverFilename = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        entry.fileSize = sqlite3_column_int64(rows, 2);
        entry.isFolder = entry.fileSize == 0;
        entries.push_back(std::move(entry));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return entries;
}

std::vector<sample::CacheEntry> entriesOf(int count) {
    if (!g_cacheFile.empty()) {
        return entriesOfCache(g_cacheFile, count);
    }
    sample::TreeShape shape;
    shape.entries = count;
    return sample::generateTree(shape);
}

bench::Figures measureProgram(const std::vector<std::string>& command, const std::string& output);

bench::Figures measureFloor(const fs::path& root, int count) {
    if (!g_limitProgram.empty()) {
        const std::vector<std::string> command = {g_limitProgram, "cache", g_cacheFile,
                                                  root.string()};
        if (g_again) {
            measureProgram(command, "/dev/null");
        }
        return measureProgram(command, "/dev/null");
    }
    const std::vector<sample::CacheEntry> entries = entriesOf(count);
    const auto start = Clock::now();
    const std::string prefix = root.string();
    std::string path;
    for (const sample::CacheEntry& entry : entries) {
        path = prefix;
        path += entry.parentPath;
        path += entry.serverFilename;
        std::replace(path.begin() + static_cast<std::ptrdiff_t>(prefix.size()), path.end(), '\\',
                     '/');
        if (entry.isFolder) {
            mkdir(path.c_str(), 0777);
        } else {
            const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
            if (file >= 0) {
                close(file);
            }
        }
    }
    return {{"seconds", secondsSince(start)}};
}

bench::Figures measureMirrorTree(const fs::path& root, int count) {
    const std::vector<sample::CacheEntry> entries = entriesOf(count);
    const bench::OffscreenApplication application;

    QtUi ui;
    ui.loadWindow(WindowId::Main);
    std::vector<ListRow> rows;
    rows.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const sample::CacheEntry& entry = entries[i];
        rows.push_back({std::to_string(i + 1), utf8ToGb18030(entry.parentPath).value(),
                        utf8ToGb18030(entry.serverFilename).value(),
                        entry.isFolder ? "0" : std::to_string(entry.fileSize)});
    }
    ui.appendRows(std::move(rows));
    QApplication::processEvents();

    MirrorWorkers workers(ui, utf8ToGb18030(root.string()).value());
    auto* button = ui.window(WindowId::Main)->findChild<QPushButton*>(QStringLiteral("按钮1"));
    QObject::connect(button, &QPushButton::clicked, [&] { workers.onMirrorButtonClicked(); });
    button->setEnabled(true);
    if (g_again) {
        // The first run makes the mirror; the second, over a mirror where every entry
        // exists, is the one measured.
        button->click();
        while (!button->isEnabled()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    bench::InputGapMeter inputGap;
    inputGap.start();
    const auto start = Clock::now();
    button->click();
    int passes = 0;
    while (!button->isEnabled()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ++passes;
    }
    return {{"seconds", secondsSince(start)},
            {"event_passes", static_cast<double>(passes)},
            {"longest_input_gap_ms", inputGap.longestMs()}};
}

// Runs a program with its standard output going to `output`; its time and peak memory.
bench::Figures measureProgram(const std::vector<std::string>& command, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        dup2(out, STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {{"seconds", secondsSince(start)},
            {"peak_mib", static_cast<double>(usage.ru_maxrss) / 1024.0},
            {"status", static_cast<double>(status)}};
}

// An empty root, with the removal of the last tree written out and its freed entries let go:
// removing a million entries leaves the kernel work to do for a while after `remove_all`
// returns, which would otherwise slow whichever side runs next.
void fresh(const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root);
    sync();
    std::this_thread::sleep_for(std::chrono::seconds(2));
}

} // namespace

int main(int argc, char* argv[]) {
    while (argc > 1 && std::string_view(argv[1]).starts_with("--")) {
        const std::string_view option = argv[1];
        if (option.starts_with("--cache=")) {
            g_cacheFile = option.substr(8);
        } else if (option.starts_with("--limit=")) {
            g_limitProgram = option.substr(8);
        } else if (option == "--again") {
            g_again = true;
        } else if (option == "--keep") {
            g_keep = true;
        }
        ++argv;
        --argc;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <lindquay-tree> [entries] [runs] [folders...]\n", argv[0]);
        return 2;
    }
    const std::string treeProgram = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : 1'000'000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    std::vector<fs::path> bases;
    for (int i = 4; i < argc; ++i) {
        bases.emplace_back(argv[i]);
    }
    if (bases.empty()) {
        bases = {fs::temp_directory_path() / "lindquay-bench-mirror",
                 "/dev/shm/lindquay-bench-mirror"};
    }

    for (const fs::path& base : bases) {
        const fs::path root = base / "网盘本地镜像";
        const std::string listing = (base / "listing.txt").string();
        std::vector<bench::Figures> floor, mirror, ours, theirs;
        for (int run = 0; run < runs; ++run) {
            const auto floorPhase = [&] {
                fresh(root);
                floor.push_back(bench::measureInChild([&] { return measureFloor(root, count); }));
            };
            const auto mirrorPhase = [&] {
                fresh(root);
                mirror.push_back(
                    bench::measureInChild([&] { return measureMirrorTree(root, count); }));
                if (treeProgram != "-") {
                    ours.push_back(measureProgram({treeProgram, root.string()}, listing));
                    theirs.push_back(measureProgram({"tree", "-a", root.string()}, listing));
                }
            };
            // Turns alternate, so that neither side always follows the other's clean-up.
            if (run % 2 == 0) {
                floorPhase();
                mirrorPhase();
            } else {
                mirrorPhase();
                floorPhase();
            }
            std::fprintf(stderr, "run %d: floor %.3f s, createMirrorTree %.3f s\n", run + 1,
                         floor.back().at("seconds"), mirror.back().at("seconds"));
        }
        if (!g_keep) {
            fs::remove_all(base);
        }
        std::printf("mirror of %d entries in %s\n", count, base.c_str());
        const std::string floorName =
            g_limitProgram.empty() ? "floor (mkdir, open+close)"
                                   : "floor (" + fs::path(g_limitProgram).filename().string() + ")";
        bench::printMedians({{floorName, floor},
                             {"createMirrorTree", mirror},
                             {"lindquay-tree", ours},
                             {"tree -a", theirs}});
    }
    return 0;
}

// The real lindquay-tree, run on real folders: what it does to whatever stands at its output
// path, and what it leaves when the drawing cannot be made or written.
#include "TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lindquay {
namespace {

namespace fs = std::filesystem;

constexpr int kTimedOut = -1;
constexpr int kNotRun = -2;
// Smaller than every drawing made here.
constexpr rlim_t kSmallFileLimit = 512;

// Runs lindquay-tree with `arguments` and returns its exit code, or kTimedOut when it had not
// ended after 10 s (it is then killed). Its standard output goes to `standardOutput` when that
// is a descriptor; what it says on standard error is dropped. `fileSizeLimit` caps every file
// it writes: a write past it fails with EFBIG, as one on a full disk fails with ENOSPC.
int runTreeProgram(const std::vector<std::string>& arguments, rlim_t fileSizeLimit = RLIM_INFINITY,
                   int standardOutput = -1) {
    std::vector<char*> argv{const_cast<char*>(LINDQUAY_TREE_PROGRAM)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return kNotRun;
    }
    if (child == 0) {
        // Ignored, the signal sent at the limit no longer ends the program: its write fails.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        const int devNull = open("/dev/null", O_WRONLY);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || devNull < 0 ||
            dup2(devNull, STDERR_FILENO) < 0 ||
            (standardOutput >= 0 && dup2(standardOutput, STDOUT_FILENO) < 0)) {
            _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return kTimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What stands at a path, without opening anything but a regular file.
std::string describe(const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    switch (status.type()) {
    case fs::file_type::not_found:
        return "nothing";
    case fs::file_type::regular:
        return "a file holding \"" + test::readFile(path) + "\"";
    case fs::file_type::symlink:
        return "a link to " + fs::read_symlink(path).string();
    case fs::file_type::fifo:
        return "a FIFO";
    default:
        return "something else";
    }
}

// Names and contents of the files in a folder.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        entries.insert(entry.path().filename().string() + ": " + describe(entry.path()));
    }
    return entries;
}

std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        entries.insert(entry.path().filename().string());
    }
    return entries;
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// A mirror of files only, whose drawing is some 800 bytes: the lines are "    <name>" in name
// order, then a line of four spaces.
std::string makeMirror(const fs::path& mirror) {
    std::string drawing = "文件夹 PATH 列表\n" + mirror.string() + "\n";
    for (int i = 0; i < 30; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "文件-%02d-padding.txt", i);
        test::writeFile(mirror / name, "");
        drawing += std::string("    ") + name + "\n";
    }
    return drawing + "    \n";
}

enum class Standing { kNothing, kEarlierDrawing, kLinkToFileOutside, kLinkToMissingFile, kFifo };

void place(Standing standing, const fs::path& output, const fs::path& outside) {
    switch (standing) {
    case Standing::kNothing:
        break;
    case Standing::kEarlierDrawing:
        test::writeFile(output, "an earlier drawing\n");
        break;
    case Standing::kLinkToFileOutside:
        fs::create_symlink(outside / "kept.txt", output);
        break;
    case Standing::kLinkToMissingFile:
        fs::create_symlink(outside / "missing.txt", output);
        break;
    case Standing::kFifo:
        ASSERT_EQ(mkfifo(output.c_str(), 0644), 0);
        break;
    }
}

struct OutputCase {
    const char* what;
    Standing standing;
    bool mirrorExists;
    rlim_t fileSizeLimit;
    // Exit code 0 and the drawing at the output; otherwise exit code 1 and what stood there
    // is left exactly as it was.
    bool drawn;
};

TEST(TreeProgramTest, ReplacesWhateverStandsAtTheOutputOnlyWithAWholeDrawing) {
    const OutputCase cases[] = {
        {"nothing", Standing::kNothing, true, RLIM_INFINITY, true},
        {"an earlier drawing", Standing::kEarlierDrawing, true, RLIM_INFINITY, true},
        {"a link to a file outside", Standing::kLinkToFileOutside, true, RLIM_INFINITY, true},
        {"a link to a missing file outside", Standing::kLinkToMissingFile, true, RLIM_INFINITY,
         true},
        {"a FIFO", Standing::kFifo, true, RLIM_INFINITY, true},
        {"an earlier drawing, mirror missing", Standing::kEarlierDrawing, false, RLIM_INFINITY,
         false},
        {"an earlier drawing, writes failing", Standing::kEarlierDrawing, true, kSmallFileLimit,
         false},
        {"a link to a file outside, writes failing", Standing::kLinkToFileOutside, true,
         kSmallFileLimit, false},
        {"a FIFO, mirror missing", Standing::kFifo, false, RLIM_INFINITY, false},
    };
    for (const OutputCase& row : cases) {
        SCOPED_TRACE(row.what);
        test::TempFolder folder;
        const fs::path run = folder.path() / "run";
        const fs::path outside = folder.path() / "outside";
        const fs::path mirror = folder.path() / test::utf8Path("网盘本地镜像");
        const fs::path output = run / test::utf8Path("目录树.txt");
        fs::create_directories(run);
        test::writeFile(outside / "kept.txt", "a file outside\n");
        const std::string drawing = row.mirrorExists ? makeMirror(mirror) : std::string();
        place(row.standing, output, outside);
        const std::string before = describe(output);
        const std::set<std::string> outsideBefore = listing(outside);

        const int exitCode = runTreeProgram({mirror.string(), output.string()}, row.fileSizeLimit);

        if (exitCode == kTimedOut) {
            ADD_FAILURE() << "blocked on what stands at the output";
            continue;
        }
        EXPECT_EQ(exitCode, row.drawn ? 0 : 1);
        EXPECT_EQ(describe(output), row.drawn ? "a file holding \"" + drawing + "\"" : before);
        if (row.drawn) {
            struct stat status {};
            ASSERT_EQ(lstat(output.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, 0666 & ~currentUmask()) << "as a new file is made";
        }
        EXPECT_EQ(listing(outside), outsideBefore) << "written or made outside the run directory";
        EXPECT_EQ(names(run), std::set<std::string>{"目录树.txt"})
            << "a temporary file left beside the output";
    }
}

TEST(TreeProgramTest, WithoutAnOutputFileTheDrawingGoesToStandardOutput) {
    test::TempFolder folder;
    const fs::path mirror = folder.path() / test::utf8Path("网盘本地镜像");
    const std::string drawing = makeMirror(mirror);
    const fs::path captured = folder.path() / "captured";
    std::FILE* capture = std::fopen(captured.c_str(), "w");
    ASSERT_NE(capture, nullptr);
    const int exitCode = runTreeProgram({mirror.string()}, RLIM_INFINITY, fileno(capture));
    std::fclose(capture);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(test::readFile(captured), drawing);
    EXPECT_EQ(names(folder.path()), (std::set<std::string>{"captured", "网盘本地镜像"}));
}

} // namespace
} // namespace lindquay

#include "mirror/MirrorWorkers.h"
#include "platform/MirrorRoot.h"
#include "platform/WalkPause.h"

#include "ScriptedUi.h"
#include "TempFolder.h"
#include "ui/ControlNames.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <set>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The mirror where the kernel refuses the batched and the confined calls, as old kernels and
// some sandboxes do: the same tree and the same count as where it gives them.
namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Entries = std::set<std::string>;

// Makes the calls answer `error` in this process from now on.
bool refuse(std::initializer_list<long> calls, int error) {
#if defined(__x86_64__)
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const long call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
        filter.push_back(
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & 0xFFFF)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    (void)calls;
    (void)error;
    return false;
#endif
}

// Folders nested until the path is longer than one call takes, as parent_path.
std::string deepParent() {
    std::string parent = "\\deep\\";
    while (parent.size() < 4200) {
        parent += std::string(200, 'd') + "\\";
    }
    return parent;
}

// parent_path, server_filename, file_size, isdir
const std::vector<std::vector<std::string>> kRows = {
    {"\\", "docs", "0"},           {"\\docs\\", "a.txt", "1"}, {"\\照片\\2024\\", "合影.jpg", "1"},
    {"\\new\\", "b.txt", "1"},     {"\\", "c.txt", "1"},       {"\\..\\", "out.txt", "1"},
    {"\\", "filled.txt", "1"},     // the user has filled it since an earlier run
    {"\\", "empty.txt", "0", "0"}, // an empty file of the drive
    {"\\e\\", ".", "1"},           // names no entry
    {deepParent(), "f.txt", "1"},
};

class RefusedCallsTest : public testing::Test {
protected:
    RefusedCallsTest() { fs::create_directories(root()); }
    fs::path root() const { return folder.path() / test::utf8Path("网盘本地镜像"); }
    // What is below the root, without going into the folder "deep", whose paths are too long
    // for the standard library to name.
    Entries tree() const {
        Entries entries;
        for (auto it = fs::recursive_directory_iterator(root());
             it != fs::recursive_directory_iterator(); ++it) {
            entries.insert(test::genericUtf8Of(fs::relative(it->path(), root())) +
                           (it->is_directory() ? "/" : ""));
            if (it->path().filename() == "deep") {
                it.disable_recursion_pending();
            }
        }
        return entries;
    }
    // Mirrors kRows in a child process whose kernel refuses the calls; answers the child's
    // failure note, or a word on what went wrong.
    std::string mirrorRefusing(std::initializer_list<long> calls, int error,
                               const std::vector<std::vector<std::string>>& rows = kRows,
                               WalkPause pause = nullptr) {
        int note[2];
        if (pipe(note) != 0) {
            return "no pipe";
        }
        const pid_t child = fork();
        if (child == 0) {
            close(note[0]);
            if (!refuse(calls, error)) {
                _exit(3);
            }
            setWalkPause(pause);
            test::ScriptedUi ui;
            ui.setRows(rows);
            MirrorWorkers(ui, folder.programPath("网盘本地镜像")).onMirrorButtonClicked();
            const std::string text = ui.caption(controls::kFailedRowsNote);
            const bool written =
                write(note[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
            _exit(written ? 0 : 4);
        }
        close(note[1]);
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(note[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        close(note[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return "child ended with " + std::to_string(status);
        }
        return text;
    }

    test::TempFolder folder;
};

struct RefusedCalls {
    const char* what;
    std::initializer_list<long> calls;
    int error;
};

const RefusedCalls kRefusals[] = {
    {"nothing refused", {}, 0},
    {"io_uring missing", {SYS_io_uring_setup}, ENOSYS},
    {"io_uring forbidden", {SYS_io_uring_setup}, EPERM},
    {"openat2 missing too", {SYS_io_uring_setup, SYS_openat2}, ENOSYS},
    {"openat2 forbidden too", {SYS_io_uring_setup, SYS_openat2}, EPERM},
    {"openat2 forbidden alone", {SYS_openat2}, EPERM},
    {"openat2 refused with EACCES", {SYS_openat2}, EACCES},
    {"the ring failing when entered", {SYS_io_uring_enter}, EAGAIN},
};

TEST_F(RefusedCallsTest, WithoutTheKernelsBatchedOrConfinedCallsTheMirrorIsTheSame) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the filter is written for x86-64";
#endif
    for (const RefusedCalls& c : kRefusals) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root());
        fs::create_directories(root());
        test::writeFile(root() / "filled.txt", "the user's notes");
        // The file row "\e\." must never act on the folder e.
        test::writeFile(root() / "e" / "inside.txt", "x");
        EXPECT_EQ(mirrorRefusing(c.calls, c.error), "未能创建 2 项");
        EXPECT_EQ(tree(), (Entries{"docs/", "docs/a.txt", "照片/", "照片/2024/",
                                   "照片/2024/合影.jpg", "new/", "new/b.txt", "c.txt", "filled.txt",
                                   "empty.txt", "e/", "e/inside.txt", "deep/"}));
        EXPECT_EQ(test::readFile(root() / "filled.txt"), "the user's notes");
        MirrorRoot mirror(folder.programPath("网盘本地镜像"));
        std::string deepFile = deepParent() + "f.txt";
        EXPECT_EQ(mirror.makeFile(deepFile), EntryOutcome::kExisted);
    }
}

// Moves the mirror's folder `a` out of the mirror the first time a walk pauses.
struct MoveOnPause {
    static inline fs::path from;
    static inline fs::path to;
    static inline int pauses = 0;
    static void pause() {
        if (++pauses == 1) {
            fs::rename(from, to);
        }
    }
};

// A folder that leaves the mirror while the worker is between opening it and making an entry
// inside: whichever calls the kernel gives, nothing stays in the moved folder, the row is
// counted, and the next row makes its folders in the mirror again.
TEST_F(RefusedCallsTest, AFolderMovedOutDuringACallReceivesNothingOnAnyWay) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the filter is written for x86-64";
#endif
    for (const RefusedCalls& c : kRefusals) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root());
        fs::remove_all(folder.path() / "moved");
        fs::create_directories(root() / "a");
        MoveOnPause::from = root() / "a";
        MoveOnPause::to = folder.path() / "moved";
        MoveOnPause::pauses = 0;
        EXPECT_EQ(mirrorRefusing(c.calls, c.error,
                                 {{"\\a\\", "b", "0"}, {"\\a\\b\\", "c.txt", "1"}},
                                 &MoveOnPause::pause),
                  "未能创建 1 项");
        EXPECT_TRUE(fs::is_directory(folder.path() / "moved"));
        EXPECT_TRUE(fs::is_empty(folder.path() / "moved")) << "an entry stayed in the moved folder";
        EXPECT_EQ(tree(), (Entries{"a/", "a/b/", "a/b/c.txt"}));
    }
}

} // namespace
} // namespace lindquay

#include "platform/MirrorRoot.h"
#include "platform/WalkPause.h"

#include "TempFolder.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <cerrno>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The mirror root on Linux against what a hostile disk or a busy user puts in its way: FIFOs
// and devices at a placeholder's place, folders moved out of the mirror while a call is on its
// way. Each case is run by every way of making a file.
namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Outcome = EntryOutcome;

class MirrorRootLinuxTest : public testing::Test {
protected:
    MirrorRootLinuxTest() { fs::create_directories(root()); }
    ~MirrorRootLinuxTest() override { setWalkPause(nullptr); }
    fs::path root() const { return folder.path() / "mirror"; }
    std::string rootText() const { return folder.programPath("mirror"); }

    test::TempFolder folder;
};

// Makes the file both ways: by one call, and queued.
Outcome makeFile(MirrorRoot& root, const std::string& below, bool queued) {
    if (!queued) {
        return root.makeFile(below);
    }
    root.queueFile(below, 1);
    const std::span<const QueuedOutcome> done = root.finishAll();
    return done.size() == 1 ? done.front().outcome : Outcome::kFailed;
}

// Counts the times something opened for writing is closed, as inotify sees it.
class WritesWatched {
public:
    explicit WritesWatched(const fs::path& path)
        : m_notify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(inotify_add_watch(m_notify, path.c_str(), IN_CLOSE_WRITE)) {}
    ~WritesWatched() { close(m_notify); }
    bool usable() const { return m_notify >= 0 && m_watch >= 0; }
    int writes() const {
        alignas(inotify_event) char buffer[4096];
        int seen = 0;
        for (ssize_t got; (got = read(m_notify, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                seen += (event->mask & IN_CLOSE_WRITE) != 0 ? 1 : 0;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    }

private:
    int m_notify;
    int m_watch;
};

// A FIFO with a reader and a device node where a placeholder goes: nothing but a regular file
// is ever opened for writing, so the reader never sees a writer come and go, and the device is
// never written to.
TEST_F(MirrorRootLinuxTest, NothingButARegularFileIsOpenedForWriting) {
    ASSERT_EQ(mkfifo((root() / "pipe.txt").c_str(), 0666), 0);
    const int reader = open((root() / "pipe.txt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const bool device = mknod((root() / "null.txt").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const WritesWatched pipeWrites(root() / "pipe.txt");
    ASSERT_TRUE(pipeWrites.usable());
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued" : "one call");
        MirrorRoot mirror(rootText());
        EXPECT_EQ(makeFile(mirror, "\\pipe.txt", queued), Outcome::kBlocked);
        if (device) {
            const WritesWatched deviceWrites(root() / "null.txt");
            EXPECT_EQ(makeFile(mirror, "\\null.txt", queued), Outcome::kBlocked);
            EXPECT_EQ(deviceWrites.writes(), 0);
        }
    }
    EXPECT_EQ(pipeWrites.writes(), 0) << "the FIFO was opened for writing";
    close(reader);
}

// The test's pause: moves the folder `a` out of the mirror the first time the walk pauses, and
// where asked puts a folder of the same path in its place at once, as another worker would.
struct MoveOnPause {
    static inline fs::path from;
    static inline fs::path to;
    static inline std::string replacedBy; // made at `from` after the move, when not empty
    static inline int pauses = 0;
    static void pause() {
        if (++pauses == 1) {
            fs::rename(from, to);
            if (!replacedBy.empty()) {
                fs::create_directories(from / replacedBy);
            }
        }
    }
};

// A folder path far longer than one call takes, as a slash-separated relative path.
std::string deepFolder() {
    std::string below;
    while (below.size() < 4200) {
        below += (below.empty() ? "" : "/") + std::string(200, 'd');
    }
    return below;
}

std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A folder that leaves the mirror while a call is between opening it and making something in
// it: what the call made there goes again while it is still the empty entry just made, the
// call says so, and nothing new stays outside the mirror.
TEST_F(MirrorRootLinuxTest, AFolderMovedOutOfTheMirrorDuringACallKeepsNothingOfIt) {
    const struct {
        const char* what;
        bool file;
        std::string there;  // below the folder a, before the call
        std::string below;  // what the call is asked to make
        std::string absent; // what must not be in the moved folder afterwards
        std::string replacedBy = {};
    } cases[] = {
        {"the last level, made in its parent", false, "", "a/b", "b"},
        {"the last level, its parent replaced at once by another with that level", false, "", "a/b",
         "b", "b"},
        {"levels made one by one", false, "", "a/b/c/d", "b"},
        {"a file far below, made level by level", true, "", "a/" + deepFolder() + "/f.txt",
         deepFolder().substr(0, 200)},
        {"a file far below in folders that are there", true, deepFolder(),
         "a/" + deepFolder() + "/f.txt", deepFolder() + "/f.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root());
        fs::remove_all(folder.path() / "moved");
        fs::create_directories(root() / "a");
        MirrorRoot mirror(rootText());
        ASSERT_TRUE(isThere(mirror.makeFolders(backslashed("a/" + c.there))));
        MoveOnPause::from = root() / "a";
        MoveOnPause::to = folder.path() / "moved";
        MoveOnPause::replacedBy = c.replacedBy;
        MoveOnPause::pauses = 0;
        setWalkPause(&MoveOnPause::pause);
        const std::string below = backslashed(c.below);
        const Outcome outcome = c.file ? mirror.makeFile(below) : mirror.makeFolders(below);
        setWalkPause(nullptr);
        ASSERT_GE(MoveOnPause::pauses, 1);
        EXPECT_EQ(outcome, Outcome::kLeftRoot);
        // Asked of the moved folder itself, as the path may be too long to name: a file that
        // can be made new was not there, nor a folder that can.
        MirrorRoot moved(folder.programPath("moved"));
        const std::string absent = backslashed(c.absent);
        EXPECT_EQ(c.file && c.there.size() > 0 ? moved.makeFile(absent) : moved.makeFolders(absent),
                  Outcome::kMade)
            << "an entry stayed in the moved folder";
    }
}

std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// A walk through a thousand new levels keeps a few descriptors open, not one a level, so that
// neither it nor the other worker runs out of them; its roll-back, when the last level can't be
// made, still removes every level it made.
TEST_F(MirrorRootLinuxTest, AWalkKeepsAFewDescriptorsOpenHoweverDeep) {
    static std::size_t most = 0;
    most = 0;
    setWalkPause([] { most = std::max(most, openDescriptors()); });
    const std::size_t before = openDescriptors();
    std::string below;
    for (int level = 0; level < 1000; ++level) {
        below += "\\d";
    }
    MirrorRoot mirror(rootText());
    EXPECT_EQ(mirror.makeFolders(below + "\\" + std::string(256, 'x')), Outcome::kFailed);
    EXPECT_TRUE(fs::is_empty(root())) << "the levels made were not all removed";
    EXPECT_EQ(mirror.makeFolders(below), Outcome::kMade);
    setWalkPause(nullptr);
    EXPECT_LE(most, before + 8);
}

// From now on every io_uring_enter of this thread, and of the threads it starts, fails with
// `error`, as a kernel short of memory answers.
bool failRingCalls(int error) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_io_uring_enter, 0, 1),
        BPF_STMT(BPF_RET | BPF_K,
                 SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// When the ring's calls fail in the middle of a run, after folders found gave their
// descriptors back to be closed with its next call, every file is still made and no
// descriptor stays open. Run in a child, which keeps the failing calls to itself.
TEST_F(MirrorRootLinuxTest, ARingThatFailsLeavesEveryFileMadeAndNoDescriptorOpen) {
    for (int i = 0; i < 40; ++i) {
        fs::create_directories(root() / ("d" + std::to_string(i)));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::size_t before = openDescriptors();
        int made = 0;
        {
            MirrorRoot mirror(rootText());
            for (int i = 0; i < 40; ++i) {
                mirror.makeFolders("d" + std::to_string(i));
            }
            if (!failRingCalls(EAGAIN)) {
                _exit(3);
            }
            for (int i = 0; i < 600; ++i) {
                mirror.queueFile("d" + std::to_string(i % 40) + "\\f" + std::to_string(i), 1);
            }
            for (const QueuedOutcome& file : mirror.finishAll()) {
                made += file.outcome == Outcome::kMade ? 1 : 0;
            }
        }
        _exit(made != 600 ? 1 : openDescriptors() != before ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "not every file was made";
    EXPECT_NE(WEXITSTATUS(status), 2) << "descriptors stayed open";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace lindquay

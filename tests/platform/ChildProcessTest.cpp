#include "platform/ChildProcess.h"

#include "TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lindquay {
namespace {

TEST(ChildProcessTest, StartsAProgramWithItsArgumentsAndReportsOneThatCannotRun) {
    test::TempFolder folder;
    const std::string made = folder.hostPath("made by the child");
    EXPECT_TRUE(startDetachedProcess("/usr/bin/touch", {made}));
    for (int i = 0; i < 500 && !std::filesystem::exists(made); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(made));
    EXPECT_FALSE(startDetachedProcess(folder.hostPath("no-such-program"), {}));
    EXPECT_FALSE(startDetachedProcess(folder.path().string(), {})) << "a folder cannot run";
}

// The program is started by a child that forks once more; when that second fork fails, the
// start failed, though the first child ended normally.
TEST(ChildProcessTest, AFailedSecondForkIsAFailedStart) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the check as a user with a process limit";
    }
    const pid_t checker = fork();
    ASSERT_GE(checker, 0);
    if (checker == 0) {
        // As a user who runs nothing else (no account has this id), allowed two processes:
        // this one and the first child.
        const rlimit two{2, 2};
        if (setgid(54321) != 0 || setuid(54321) != 0 || setrlimit(RLIMIT_NPROC, &two) != 0) {
            _exit(3);
        }
        _exit(startDetachedProcess("/bin/true", {}) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(checker, &status, 0), checker);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not become a user with a process limit";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the start was reported as a success";
}

} // namespace
} // namespace lindquay

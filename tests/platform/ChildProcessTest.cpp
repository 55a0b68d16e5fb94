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

// A caller started with standard input, output and error closed: the descriptors the start
// makes for itself take those numbers first. The answer must still be right, and the program
// started must find all three open (else files it opens become its standard streams).
TEST(ChildProcessTest, ACallerWithoutStandardDescriptorsGetsTheRightAnswer) {
    test::TempFolder folder;
    const std::string made = folder.hostPath("all three open");
    const std::string script = "for fd in 0 1 2; do [ -e /proc/self/fd/$fd ] || exit 1; done; "
                               ": > '" +
                               made + "'";
    const std::string missing = folder.hostPath("no-such-program");
    const pid_t checker = fork();
    ASSERT_GE(checker, 0);
    if (checker == 0) {
        // In a child of its own, so that this test process keeps its descriptors.
        close(STDIN_FILENO);
        close(STDOUT_FILENO);
        close(STDERR_FILENO);
        if (startDetachedProcess(missing, {})) {
            _exit(1);
        }
        if (!startDetachedProcess("/bin/sh", {"-c", script})) {
            _exit(2);
        }
        for (int i = 0; i < 500 && !std::filesystem::exists(made); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _exit(std::filesystem::exists(made) ? 0 : 3);
    }
    const char* const failures[] = {"", "a missing program was reported as started",
                                    "a program that runs was reported as not started",
                                    "the program found a standard descriptor closed"};
    int status = 0;
    ASSERT_EQ(waitpid(checker, &status, 0), checker);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_LE(WEXITSTATUS(status), 3);
    EXPECT_EQ(WEXITSTATUS(status), 0) << failures[WEXITSTATUS(status)];
}

} // namespace
} // namespace lindquay

#include "platform/ChildProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lindquay {

namespace {

// In the intermediate child: tells the parent why the start failed, and ends.
[[noreturn]] void reportAndExit(int reportPipe, int error) {
    (void)!write(reportPipe, &error, sizeof error);
    _exit(127);
}

// In the program's process, before exec: standard input and output on /dev/null, and standard
// error too when the caller had none, so that no file the program opens becomes one of its
// standard streams. Opened without close-on-exec: when 0 to 2 were free, /dev/null lands on
// one of them and must stay open there.
void redirectToDevNull() {
    const bool errorClosed = fcntl(STDERR_FILENO, F_GETFD) < 0;
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull < 0) {
        return;
    }
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    if (errorClosed) {
        dup2(devNull, STDERR_FILENO);
    }
    if (devNull > STDERR_FILENO) {
        close(devNull);
    }
}

// Moves a descriptor above the standard ones (0 to 2), keeping it close-on-exec; false, with
// the descriptor closed, when it cannot be moved.
bool moveAboveStandardDescriptors(int& descriptor) {
    if (descriptor > STDERR_FILENO) {
        return true;
    }
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(descriptor);
    descriptor = moved;
    return moved >= 0;
}

} // namespace

bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments) {
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // The children report a failed fork or exec through this pipe; a successful exec closes it.
    // A caller started with standard descriptors closed gets those numbers back from pipe2, and
    // the child's redirection onto them would close the pipe: a failed exec would then read as
    // a start. So neither end is ever one of 0 to 2.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const bool movedRead = moveAboveStandardDescriptors(report[0]);
    const bool movedWrite = moveAboveStandardDescriptors(report[1]);
    if (!movedRead || !movedWrite) {
        for (const int end : report) {
            if (end >= 0) {
                close(end);
            }
        }
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The intermediate child ends at once, so the program is adopted by init and reaped
        // there: nobody here ever waits for it.
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            reportAndExit(report[1], errno);
        }
        if (grandchild > 0) {
            _exit(0);
        }
        setsid();
        redirectToDevNull();
        execv(program.c_str(), argv.data());
        reportAndExit(report[1], errno);
    }
    close(report[1]);
    waitpid(child, nullptr, 0);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    return got == 0;
}

} // namespace lindquay

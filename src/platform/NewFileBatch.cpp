#include "platform/NewFileBatch.h"

#include "platform/HostPathBelow.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <liburing.h>
#include <linux/openat2.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace lindquay {
namespace {

// Enough files per system call that the call's own cost all but vanishes, few enough that the
// paths waiting for it stay small.
constexpr unsigned kBatchSize = 256;

constexpr std::uint64_t kResolveBelow =
    RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
// O_CLOEXEC is left out: io_uring refuses it for a file that goes into one of its own slots,
// where no child process could inherit it anyway.
constexpr std::uint64_t kCreateFlags =
    O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;

NewFileBatch::Outcome outcomeOf(int error) {
    switch (error) {
    case 0:
        return NewFileBatch::Outcome::kMade;
    case EEXIST:
        return NewFileBatch::Outcome::kExists;
    case ENOENT:
        return NewFileBatch::Outcome::kNoFolder;
    default:
        return NewFileBatch::Outcome::kFailed;
    }
}

// The same create as one plain call; answers 0 or the error.
int createNow(int root, const std::string& below) {
    open_how how{};
    how.flags = kCreateFlags | O_CLOEXEC;
    how.mode = 0666;
    how.resolve = kResolveBelow;
    const long made = syscall(SYS_openat2, root, below.c_str(), &how, sizeof how);
    if (made < 0) {
        return errno;
    }
    close(static_cast<int>(made));
    return 0;
}

bool plainCallsAsked() {
    const char* plain = std::getenv("LINDQUAY_PLAIN_CALLS");
    return plain != nullptr && *plain != '\0' && std::string_view(plain) != "0";
}

} // namespace

// The ring, when the kernel gives one, with a registered file slot per place in the batch: a
// file made into a slot needs no close call, and the next file made into that slot closes it.
// The paths stay here until the batch is sent, since the kernel reads them then.
struct NewFileBatch::Queue {
    explicit Queue(const OpenRoot& root) : root(root) {
        outcomes.reserve(kBatchSize);
        paths.reserve(kBatchSize);
        how.flags = kCreateFlags;
        how.mode = 0666;
        how.resolve = kResolveBelow;
        if (!root || plainCallsAsked()) {
            return;
        }
        // Without SUBMIT_ALL one refused entry would stop the rest of its batch.
        if (io_uring_queue_init(kBatchSize, &ring, IORING_SETUP_SUBMIT_ALL) != 0) {
            return;
        }
        if (io_uring_register_files_sparse(&ring, kBatchSize) != 0) {
            io_uring_queue_exit(&ring);
            return;
        }
        ringOpen = true;
        batched = true;
    }
    ~Queue() {
        if (ringOpen) {
            io_uring_queue_exit(&ring);
        }
    }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    const OpenRoot& root;
    bool ringOpen = false;
    bool batched = false; // false from the first failure of the ring on: plain calls from then
    io_uring ring{};
    open_how how{};
    std::vector<std::string> paths;
    std::vector<Outcome> outcomes;
    bool sent = false; // the outcomes answered belong to the last send
};

NewFileBatch::NewFileBatch(const OpenRoot& root) : m_queue(std::make_unique<Queue>(root)) {}

NewFileBatch::~NewFileBatch() {
    // Nothing queued is left unmade: the caller sends before it goes.
    if (!m_queue->paths.empty()) {
        send();
    }
}

bool NewFileBatch::add(std::string_view path) {
    Queue& queue = *m_queue;
    if (queue.sent) {
        queue.outcomes.clear();
        queue.sent = false;
    }
    if (!queue.root || isFull()) {
        return false;
    }
    std::optional<std::string> below = hostPathBelow(queue.root.path(), path);
    if (!below || below->empty() || below->back() == '/') {
        return false;
    }
    if (!queue.batched) {
        queue.outcomes.push_back(outcomeOf(createNow(queue.root.folder().get(), *below)));
        return true;
    }
    io_uring_sqe* entry = io_uring_get_sqe(&queue.ring);
    if (entry == nullptr) {
        return false;
    }
    const auto slot = static_cast<unsigned>(queue.paths.size());
    // Reserved for the whole batch: a path never moves once the entry points at it.
    queue.paths.push_back(std::move(*below));
    io_uring_prep_openat2_direct(entry, queue.root.folder().get(), queue.paths.back().c_str(),
                                 &queue.how, slot);
    io_uring_sqe_set_data64(entry, slot);
    return true;
}

bool NewFileBatch::isFull() const {
    return (m_queue->batched ? m_queue->paths.size() : m_queue->outcomes.size()) >= kBatchSize;
}

const std::vector<NewFileBatch::Outcome>& NewFileBatch::send() {
    Queue& queue = *m_queue;
    if (queue.sent) {
        queue.outcomes.clear();
    }
    queue.sent = true;
    if (!queue.batched || queue.paths.empty()) {
        return queue.outcomes;
    }
    const auto count = static_cast<unsigned>(queue.paths.size());
    queue.outcomes.assign(count, Outcome::kFailed);
    int result = io_uring_submit_and_wait(&queue.ring, count);
    while (result == -EINTR) {
        result = io_uring_submit_and_wait(&queue.ring, count);
    }
    for (unsigned seen = 0; seen < count && result >= 0; ++seen) {
        io_uring_cqe* completion = nullptr;
        do {
            result = io_uring_wait_cqe(&queue.ring, &completion);
        } while (result == -EINTR);
        if (result == 0) {
            const std::uint64_t slot = io_uring_cqe_get_data64(completion);
            if (slot < count) {
                queue.outcomes[slot] = outcomeOf(completion->res < 0 ? -completion->res : 0);
            }
            io_uring_cqe_seen(&queue.ring, completion);
        }
    }
    // A ring that failed may hold entries or completions of this batch: it is not used again.
    // The files it did not answer for count as failed, and their callers make them themselves.
    if (result < 0) {
        queue.batched = false;
    }
    queue.paths.clear();
    return queue.outcomes;
}

bool NewFileBatch::isBatched() const {
    return m_queue->batched;
}

} // namespace lindquay

#include "platform/NewFileBatch.h"

#include "platform/linux/FolderHandle.h"
#include "platform/linux/HostPathBelow.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <liburing.h>
#include <linux/openat2.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <unordered_set>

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

// The path without empty and "." names, as the kernel resolves it.
std::string resolvedForm(const std::string& below) {
    if (below.find("//") == std::string::npos && below.find("./") == std::string::npos &&
        !below.ends_with("/.") && below != ".") {
        return below;
    }
    std::string form;
    for (std::size_t start = 0; start <= below.size();) {
        const std::size_t end = std::min(below.find('/', start), below.size());
        const std::string_view name(below.data() + start, end - start);
        if (!name.empty() && name != ".") {
            form.append(form.empty() ? "" : "/").append(name);
        }
        start = end + 1;
    }
    return form;
}

} // namespace

// The ring, when the kernel gives one, with a registered file slot per place in the batch. A
// file is made into its slot, so it needs no close call of its own; the slots are emptied once
// per batch. The paths stay here until the batch is sent, since the kernel reads them then.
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
        ringOpen = true;
        // One kernel worker makes the files one after another, as plain calls would: a folder
        // moved out of the mirror then receives at most the file in flight.
        unsigned workers[2] = {1, 1};
        if (io_uring_register_files_sparse(&ring, kBatchSize) != 0 ||
            io_uring_register_iowq_max_workers(&ring, workers) != 0) {
            return;
        }
        batched = true;
    }
    ~Queue() {
        if (ringOpen) {
            io_uring_queue_exit(&ring);
        }
    }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    // Waits for the answers of the first `submitted` files; false when the ring failed.
    bool collect(unsigned submitted, std::vector<bool>& answered);
    // Closes the files the batch made, all with one call.
    void emptySlots(unsigned count);

    const OpenRoot& root;
    bool ringOpen = false;
    bool batched = false; // false from the first failure of the ring on: plain calls from then
    io_uring ring{};
    open_how how{};
    std::vector<std::string> paths;
    std::vector<Outcome> outcomes;
    // The folders on the way of the queued files, by the hash of their path: a file at one of
    // them must wait for the files below it.
    std::unordered_set<std::size_t> foldersOnTheWay;
    bool sent = false; // the outcomes answered belong to the last send
};

bool NewFileBatch::Queue::collect(unsigned submitted, std::vector<bool>& answered) {
    for (unsigned seen = 0; seen < submitted; ++seen) {
        io_uring_cqe* completion = nullptr;
        int result = 0;
        do {
            result = io_uring_wait_cqe(&ring, &completion);
        } while (result == -EINTR);
        if (result != 0) {
            return false;
        }
        const std::uint64_t slot = io_uring_cqe_get_data64(completion);
        if (slot < outcomes.size()) {
            outcomes[slot] = outcomeOf(completion->res < 0 ? -completion->res : 0);
            answered[slot] = true;
        }
        io_uring_cqe_seen(&ring, completion);
    }
    return true;
}

void NewFileBatch::Queue::emptySlots(unsigned count) {
    std::vector<int> none(count, -1);
    io_uring_register_files_update(&ring, 0, none.data(), count);
}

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
    // A file where a queued file needs a folder would be made before that folder (the files
    // that can't be made at once are made again when the batch is sent): not taken, so that
    // the caller makes it after the batch, in the list's order.
    const std::string resolved = resolvedForm(*below);
    const std::hash<std::string_view> hashOf;
    if (queue.foldersOnTheWay.count(hashOf(resolved)) != 0) {
        return false;
    }
    io_uring_sqe* entry = queue.batched ? io_uring_get_sqe(&queue.ring) : nullptr;
    if (queue.batched && entry == nullptr) {
        return false;
    }
    for (std::size_t cut = resolved.find('/'); cut != std::string::npos;
         cut = resolved.find('/', cut + 1)) {
        queue.foldersOnTheWay.insert(hashOf(std::string_view(resolved).substr(0, cut)));
    }
    if (!queue.batched) {
        queue.outcomes.push_back(outcomeOf(createNow(descriptorOf(queue.root.folder()), *below)));
        return true;
    }
    const auto slot = static_cast<unsigned>(queue.paths.size());
    // Reserved for the whole batch: a path never moves once the entry points at it.
    queue.paths.push_back(std::move(*below));
    io_uring_prep_openat2_direct(entry, descriptorOf(queue.root.folder()),
                                 queue.paths.back().c_str(), &queue.how, slot);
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
    queue.foldersOnTheWay.clear();
    if (!queue.batched || queue.paths.empty()) {
        return queue.outcomes;
    }
    const auto count = static_cast<unsigned>(queue.paths.size());
    queue.outcomes.assign(count, Outcome::kFailed);
    // Usually one call sends the batch and waits for all of it. The kernel may take fewer
    // entries (short of memory): the rest are sent again.
    int result = io_uring_submit_and_wait(&queue.ring, count);
    while (result == -EINTR) {
        result = io_uring_submit_and_wait(&queue.ring, count);
    }
    unsigned submitted = result > 0 ? static_cast<unsigned>(result) : 0;
    while (submitted < count) {
        result = io_uring_submit(&queue.ring);
        if (result == -EINTR) {
            continue;
        }
        if (result <= 0) {
            break;
        }
        submitted += static_cast<unsigned>(result);
    }
    std::vector<bool> answered(count, false);
    const bool collected = queue.collect(submitted, answered);
    if (!collected || submitted < count) {
        // A ring that failed may still hold entries of this batch, which point at paths that
        // are about to go: it is never entered again. What it did not answer for is made
        // with plain calls, here and from now on.
        queue.batched = false;
        for (unsigned slot = 0; slot < count; ++slot) {
            if (!answered[slot]) {
                queue.outcomes[slot] =
                    outcomeOf(createNow(descriptorOf(queue.root.folder()), queue.paths[slot]));
            }
        }
    } else {
        queue.emptySlots(count);
    }
    queue.paths.clear();
    return queue.outcomes;
}

bool NewFileBatch::isBatched() const {
    return m_queue->batched;
}

} // namespace lindquay

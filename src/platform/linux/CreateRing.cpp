#include "platform/linux/CreateRing.h"

#include "platform/linux/ConfinedOpen.h"
#include "platform/linux/CreateThread.h"
#include "platform/linux/FasterWay.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <liburing.h>
#include <linux/openat2.h>
#include <algorithm>

namespace lindquay {
namespace {

// Enough files per system call that the call's own cost all but vanishes, few enough that the
// paths waiting for it stay small.
constexpr unsigned kBatchSize = 256;

// What a close answers with (only when it fails): no create's index.
constexpr std::uint64_t kCloseAnswer = ~std::uint64_t{0};
// Descriptors given back wait at most this many before they are closed with a call of their
// own: a run of folders without files in between keeps few open.
constexpr std::size_t kClosesWaiting = 64;

constexpr std::uint64_t kHashStart = 1469598103934665603ULL;
constexpr std::uint64_t kHashFactor = 1099511628211ULL;

// Calls `folder` with the hash of each folder on the path's way (each part before a slash)
// and answers the hash of the whole path.
template <typename Folder> std::uint64_t hashWay(std::string_view path, Folder folder) {
    std::uint64_t hash = kHashStart;
    for (const char byte : path) {
        if (byte == '/') {
            folder(hash);
        }
        hash = (hash ^ static_cast<unsigned char>(byte)) * kHashFactor;
    }
    return hash;
}

// Hashes of paths, in one block that a batch empties and fills again: far cheaper than a node
// per entry. A hash of 0 is taken for 1, as 0 marks a free place.
class HashSet {
public:
    HashSet() : m_places(kFirstSize, 0) {}

    bool contains(std::uint64_t hash) const {
        hash = hash == 0 ? 1 : hash;
        for (std::size_t at = hash & (m_places.size() - 1);;
             at = (at + 1) & (m_places.size() - 1)) {
            if (m_places[at] == hash) {
                return true;
            }
            if (m_places[at] == 0) {
                return false;
            }
        }
    }
    void insert(std::uint64_t hash) {
        hash = hash == 0 ? 1 : hash;
        if (2 * (m_used + 1) > m_places.size()) {
            grow();
        }
        std::size_t at = hash & (m_places.size() - 1);
        while (m_places[at] != 0 && m_places[at] != hash) {
            at = (at + 1) & (m_places.size() - 1);
        }
        if (m_places[at] == 0) {
            m_places[at] = hash;
            ++m_used;
        }
    }
    bool empty() const { return m_used == 0; }
    void clear() {
        if (m_used != 0) {
            std::fill(m_places.begin(), m_places.end(), 0);
            m_used = 0;
        }
    }

private:
    static constexpr std::size_t kFirstSize = 4096;

    void grow() {
        std::vector<std::uint64_t> old(m_places.size() * 2, 0);
        old.swap(m_places);
        m_used = 0;
        for (const std::uint64_t hash : old) {
            if (hash != 0) {
                insert(hash);
            }
        }
    }

    std::vector<std::uint64_t> m_places;
    std::size_t m_used = 0;
};

bool plainCallsAsked() {
    const char* plain = std::getenv("LINDQUAY_PLAIN_CALLS");
    return plain != nullptr && *plain != '\0' && std::string_view(plain) != "0";
}

} // namespace

struct CreateRing::Ring {
    // The files of one system call, in slots of their own, and the hashes of their paths and
    // of the folders on their way while they are queued or with the kernel.
    struct Batch {
        std::vector<std::string> paths;
        std::vector<std::uint64_t> tags;
        std::vector<EntryTime> times; // empty while no file of the batch has a time
        HashSet files;
        HashSet folders;
        std::vector<int> errors; // the plain creates' answers
        unsigned firstSlot = 0;
        bool withKernel = false;
        FasterWay::Way way = FasterWay::Way::kRing;
        std::chrono::steady_clock::time_point sentAt;

        void clear() {
            paths.clear();
            tags.clear();
            times.clear();
            files.clear();
            folders.clear();
            withKernel = false;
        }
    };

    explicit Ring(int root) : root(root) {
        how.flags = kNewFileFlags;
        how.mode = 0666;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        batches[1].firstSlot = kBatchSize;
        for (Batch& batch : batches) {
            batch.paths.reserve(kBatchSize);
            batch.tags.reserve(kBatchSize);
        }
        if (root < 0 || !confinedOpensWork()) {
            return;
        }
        // A thread of plain calls, beside the ring or in its place: whichever makes the
        // batches faster here takes them.
        thread = std::make_unique<CreateThread>(root);
        if (!thread->works()) {
            thread.reset();
        }
        if (!plainCallsAsked()) {
            openRing();
        }
    }
    void openRing() {
        // Without SUBMIT_ALL one refused entry would stop the rest of its batch.
        // The kernel's work on the answers waits until the worker asks for them, instead of
        // interrupting it while it prepares the next batch (Linux 6.1 on; without it, the
        // answers come as before). Measured (1,000,000 rows on tmpfs, bench_mirror): 7.6 s
        // before, 5.3 s with it.
        if (io_uring_queue_init(2 * kBatchSize, &ring,
                                IORING_SETUP_SUBMIT_ALL | IORING_SETUP_SINGLE_ISSUER |
                                    IORING_SETUP_DEFER_TASKRUN) != 0 &&
            io_uring_queue_init(2 * kBatchSize, &ring, IORING_SETUP_SUBMIT_ALL) != 0) {
            return;
        }
        ringOpen = true;
        // Two kernel workers make the files beside the worker that prepares the next batch.
        // Measured on two cores (1,000,000 rows on tmpfs, bench_mirror): one kernel worker
        // took 11.1 s, two 6.9 s, four 7.1 s; every create is confined on its own, so how
        // many run at once changes nothing of where entries go.
        unsigned workers[2] = {2, 2};
        ringWorks = io_uring_register_files_sparse(&ring, 2 * kBatchSize) == 0 &&
                    io_uring_register_iowq_max_workers(&ring, workers) == 0;
    }
    ~Ring() {
        if (ringWorks) {
            sendCloses();
        }
        if (ringOpen) {
            // Entries still waiting in it are dropped unsent: their descriptors stay in
            // `closes`.
            io_uring_queue_exit(&ring);
        }
        closeWaiting();
    }
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    bool works() const { return ringWorks || thread != nullptr; }
    bool send(Batch& batch);
    bool sendToRing(Batch& batch);
    // The way the next batch goes: the faster one where both are there.
    FasterWay::Way wayFor(const Batch& batch) const {
        if (!thread || (!batch.times.empty() && ringWorks)) {
            return thread ? FasterWay::Way::kThread : FasterWay::Way::kRing;
        }
        return wayFor();
    }
    FasterWay::Way wayFor() const {
        if (!thread) {
            return FasterWay::Way::kRing;
        }
        return ringWorks ? faster.next() : FasterWay::Way::kThread;
    }
    // Whether descriptors given back wait for the ring's next call.
    bool closesGoToRing() const { return ringWorks && wayFor() == FasterWay::Way::kRing; }
    // Puts the closes of the descriptors given back into the ring, from the first on; the
    // next submit sends them. They stay in `closes` until a submit has taken them.
    void prepareCloses();
    // Takes the closes a submit of `taken` entries sent out of `closes`: the closes go into the
    // ring before anything else, so they are the first it takes.
    void sentEntries(unsigned taken);
    // Submits what the ring holds; false when the kernel refused it.
    bool submitAll();
    // Sends the closes waiting, with a call of their own.
    void sendCloses();
    // Closes the descriptors no ring call took, with plain calls.
    void closeWaiting();
    // The ring failed: it is not entered again, and the thread, if any, takes the batches.
    void ringFailed();
    void collect(Batch& batch, std::vector<Done>& done);
    // Answers each file of the batch by its error, and empties the batch.
    void answer(Batch& batch, const std::vector<int>& errors, std::vector<Done>& done);
    // Answers every file of the batch as not tried.
    void giveUp(Batch& batch, std::vector<Done>& done);
    // Sends the batch and, while the faster way is still being found, waits for it at once:
    // so its time is the way's own, not the worker's in preparing the next batch.
    void sendOrGiveUp(Batch& batch, std::vector<Done>& done);

    int root;
    io_uring ring{};
    open_how how{};
    bool ringOpen = false;
    bool ringWorks = false;
    std::unique_ptr<CreateThread> thread;
    FasterWay faster;
    std::vector<int> closes;   // given back, to be closed with the ring's next call
    unsigned closesInRing = 0; // of them, the first ones put into the ring and not yet sent
    Batch batches[2];
    unsigned filling = 0;
};

void CreateRing::Ring::prepareCloses() {
    while (closesInRing < closes.size()) {
        io_uring_sqe* entry = io_uring_get_sqe(&ring);
        if (entry == nullptr) {
            return;
        }
        io_uring_prep_close(entry, closes[closesInRing]);
        io_uring_sqe_set_flags(entry, IOSQE_CQE_SKIP_SUCCESS);
        io_uring_sqe_set_data64(entry, kCloseAnswer);
        ++closesInRing;
    }
}

void CreateRing::Ring::sentEntries(unsigned taken) {
    const unsigned closesTaken = std::min(taken, closesInRing);
    closes.erase(closes.begin(), closes.begin() + closesTaken);
    closesInRing -= closesTaken;
}

bool CreateRing::Ring::submitAll() {
    // The kernel copies each path and the open's settings as it takes the entry; it may take
    // fewer entries at once (short of memory), and the rest are sent again.
    while (io_uring_sq_ready(&ring) > 0) {
        const int result = io_uring_submit(&ring);
        if (result == -EINTR) {
            continue;
        }
        if (result <= 0) {
            return false;
        }
        sentEntries(static_cast<unsigned>(result));
    }
    return true;
}

void CreateRing::Ring::sendCloses() {
    prepareCloses();
    if (!submitAll()) {
        ringFailed();
    }
}

void CreateRing::Ring::closeWaiting() {
    // Only descriptors no submit took: a close the kernel has taken is never made twice, as
    // the number may already be another file's.
    for (const int descriptor : closes) {
        close(descriptor);
    }
    closes.clear();
    closesInRing = 0;
}

void CreateRing::Ring::ringFailed() {
    ringWorks = false;
    closeWaiting();
}

bool CreateRing::Ring::send(Batch& batch) {
    batch.way = wayFor(batch);
    batch.sentAt = std::chrono::steady_clock::now();
    if (batch.way == FasterWay::Way::kRing && !batch.times.empty()) {
        // The ring can't set a time: the caller makes these files itself.
        return false;
    }
    if (batch.way == FasterWay::Way::kThread) {
        thread->start(batch.paths, batch.times, batch.errors);
        batch.withKernel = true;
        return true;
    }
    return sendToRing(batch);
}

bool CreateRing::Ring::sendToRing(Batch& batch) {
    if (!ringWorks) {
        return false;
    }
    prepareCloses();
    for (unsigned i = 0; i < batch.paths.size(); ++i) {
        io_uring_sqe* entry = io_uring_get_sqe(&ring);
        if (entry == nullptr) {
            ringFailed();
            return false;
        }
        io_uring_prep_openat2_direct(entry, root, batch.paths[i].c_str(), &how,
                                     batch.firstSlot + i);
        io_uring_sqe_set_data64(entry, i);
    }
    if (!submitAll()) {
        ringFailed();
        return false;
    }
    batch.withKernel = true;
    return true;
}

void CreateRing::Ring::sendOrGiveUp(Batch& batch, std::vector<Done>& done) {
    // A batch with times goes the one way that sets them, and is no trial.
    const bool trial = !faster.chosen() && batch.times.empty();
    if (!works() || !send(batch)) {
        giveUp(batch, done);
        return;
    }
    if (trial) {
        collect(batch, done);
    }
}

void CreateRing::Ring::collect(Batch& batch, std::vector<Done>& done) {
    const auto count = static_cast<unsigned>(batch.paths.size());
    if (batch.way == FasterWay::Way::kThread) {
        thread->wait();
        if (batch.times.empty()) {
            faster.took(batch.way, std::chrono::steady_clock::now() - batch.sentAt, count);
        }
        answer(batch, batch.errors, done);
        return;
    }
    std::vector<int> errors(count, ECANCELED);
    // Only this batch is with the kernel: one call waits for all of its answers.
    for (unsigned seen = 0; seen < count;) {
        io_uring_cqe* completion = nullptr;
        const int result = io_uring_wait_cqe_nr(&ring, &completion, count - seen);
        if (result == -EINTR) {
            continue;
        }
        if (result != 0) {
            // What the ring did not answer is made by the caller, and the ring, which may
            // still hold some of these entries, is not entered again.
            ringFailed();
            break;
        }
        unsigned head = 0;
        unsigned taken = 0;
        io_uring_for_each_cqe(&ring, head, completion) {
            // A close answers only when it failed, and counts for no file.
            const std::uint64_t index = io_uring_cqe_get_data64(completion);
            if (index < count) {
                errors[index] = completion->res < 0 ? -completion->res : 0;
                ++seen;
            }
            ++taken;
        }
        io_uring_cq_advance(&ring, taken);
    }
    if (ringWorks) {
        // The files made are closed, all with one call.
        std::vector<int> none(count, -1);
        io_uring_register_files_update(&ring, batch.firstSlot, none.data(), count);
        // The files met are looked at, as the plain calls' thread does: the batch's time
        // holds the same work both ways.
        for (unsigned i = 0; i < count; ++i) {
            if (errors[i] == EEXIST && regularFileAt(root, batch.paths[i])) {
                errors[i] = kFoundFile;
            }
        }
        faster.took(batch.way, std::chrono::steady_clock::now() - batch.sentAt, count);
    }
    answer(batch, errors, done);
}

void CreateRing::Ring::answer(Batch& batch, const std::vector<int>& errors,
                              std::vector<Done>& done) {
    for (std::size_t i = 0; i < batch.paths.size(); ++i) {
        const int error = i < errors.size() ? errors[i] : ECANCELED;
        Done file{batch.tags[i], error, {}, {}};
        if (error != 0 && error != kFoundFile) {
            file.path = std::move(batch.paths[i]);
            file.modified = i < batch.times.size() ? batch.times[i] : std::nullopt;
        }
        done.push_back(std::move(file));
    }
    batch.clear();
}

void CreateRing::Ring::giveUp(Batch& batch, std::vector<Done>& done) {
    for (std::size_t i = 0; i < batch.paths.size(); ++i) {
        done.push_back({batch.tags[i], ECANCELED, std::move(batch.paths[i]),
                        i < batch.times.size() ? batch.times[i] : std::nullopt});
    }
    batch.clear();
}

CreateRing::CreateRing(int root) : m_ring(std::make_unique<Ring>(root)) {}

CreateRing::~CreateRing() = default;

bool CreateRing::works() const {
    return m_ring->works();
}

bool CreateRing::holdsFileOnTheWayOf(std::string_view path) const {
    const Ring::Batch* batches = m_ring->batches;
    if (batches[0].files.empty() && batches[1].files.empty()) {
        return false;
    }
    const auto holds = [&](std::uint64_t hash) {
        return batches[0].files.contains(hash) || batches[1].files.contains(hash);
    };
    bool held = false;
    held =
        holds(hashWay(path, [&](std::uint64_t folder) { held = held || holds(folder); })) || held;
    return held;
}

bool CreateRing::queue(std::string& path, std::uint64_t tag, EntryTime modified,
                       std::vector<Done>& done) {
    Ring& ring = *m_ring;
    Ring::Batch& batch = ring.batches[ring.filling];
    // The folders on the file's way, hashed in the same pass as the file's own path.
    thread_local std::vector<std::uint64_t> way;
    way.clear();
    const std::uint64_t file = hashWay(path, [](std::uint64_t folder) { way.push_back(folder); });
    for (const Ring::Batch& queued : ring.batches) {
        if (queued.folders.contains(file)) {
            return false;
        }
    }
    batch.files.insert(file);
    for (const std::uint64_t folder : way) {
        batch.folders.insert(folder);
    }
    if (modified || !batch.times.empty()) {
        // The files before it in the batch had no time.
        batch.times.resize(batch.paths.size());
        batch.times.push_back(modified);
    }
    batch.paths.push_back(std::move(path));
    batch.tags.push_back(tag);
    if (batch.paths.size() < kBatchSize) {
        return true;
    }
    Ring::Batch& before = ring.batches[1 - ring.filling];
    if (before.withKernel) {
        ring.collect(before, done);
    }
    ring.sendOrGiveUp(batch, done);
    ring.filling = 1 - ring.filling;
    return true;
}

void CreateRing::giveBack(int descriptor) {
    Ring& ring = *m_ring;
    if (!ring.closesGoToRing()) {
        // Those waiting for the ring go too, now that it is not used for them.
        ring.closeWaiting();
        close(descriptor);
        return;
    }
    ring.closes.push_back(descriptor);
    if (ring.closes.size() >= kClosesWaiting) {
        ring.sendCloses();
    }
}

void CreateRing::finishAll(std::vector<Done>& done) {
    Ring& ring = *m_ring;
    Ring::Batch& before = ring.batches[1 - ring.filling];
    if (before.withKernel) {
        ring.collect(before, done);
    }
    Ring::Batch& last = ring.batches[ring.filling];
    if (last.paths.empty()) {
        return;
    }
    ring.sendOrGiveUp(last, done);
    if (last.withKernel) {
        ring.collect(last, done);
    }
}

} // namespace lindquay

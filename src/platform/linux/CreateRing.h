#pragma once

#include "platform/linux/EntriesBelowRoot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay {

// New empty files below an open root, made in batches beside the worker: each one a confined
// create (never through a link, never above the root, failing when anything stands at the
// place). One batch is being made while the next one fills: the worker prepares the next
// entries meanwhile. A batch goes either to io_uring, many files to a system call, each into a
// file slot of the ring's own so that it needs no close call of its own, or to a thread of the
// ring's own that makes them with plain calls: the first batches go each way in turn, the rest
// the way that was faster (FasterWay). Where the kernel refuses io_uring (or
// LINDQUAY_PLAIN_CALLS is set, which tests use to run both ways) the thread takes them all.
// For one thread.
//
// It also closes the folder descriptors the worker's other calls give back, with the batches'
// own system calls.
class CreateRing : public DescriptorReturn {
public:
    // A file the ring is done with. `error` is 0 when the file was made, kFoundFile when a
    // regular file stood there already (looked at beside the worker, on the plain calls'
    // thread), the create's error otherwise, or ECANCELED when the ring failed before it could
    // try (the caller makes it).
    struct Done {
        std::uint64_t tag = 0;
        int error = 0;
        std::string path;   // kept only when the file was not made
        EntryTime modified; // likewise
    };

    // Works only where the kernel confines opens (openat2), and a ring or a thread is there.
    explicit CreateRing(int root);
    ~CreateRing();
    CreateRing(const CreateRing&) = delete;
    CreateRing& operator=(const CreateRing&) = delete;

    bool works() const;
    // Whether a queued file goes where the path or a folder on its way goes: a folder made
    // there must wait until that file is made.
    bool holdsFileOnTheWayOf(std::string_view path) const;
    // Queues the file (a path shorter than PATH_MAX); when a batch is full it is sent, after
    // the batch before it is done (appended to `done`). False, with nothing queued, when a
    // queued file needs a folder at the path's place: the file must wait until those are made.
    // A file with a time goes with plain calls, which set it through the create's descriptor
    // (the ring's file slots take no time).
    bool queue(std::string& path, std::uint64_t tag, EntryTime modified, std::vector<Done>& done);
    // Sends what is queued and waits until every file is done.
    void finishAll(std::vector<Done>& done);
    // Closes the descriptor with the next system call the ring makes, or at once where there
    // is no ring.
    void giveBack(int descriptor) override;

private:
    struct Ring;
    std::unique_ptr<Ring> m_ring;
};

} // namespace lindquay

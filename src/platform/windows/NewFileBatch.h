#pragma once

#include "platform/windows/PathsBelowRoot.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lindquay {

// New empty files below an open root, queued as the contract's batches are. Each file is one
// create resolved below the root that follows no link, can't leave the root and fails when
// anything already stands at its place; nothing is kept open past its batch, nothing watched.
// Windows has no batched creates: where the system proves each entry's place, each file is made
// at once by the confined create and its outcome answered at the send; where it doesn't, no
// file is taken and the caller makes each itself. For one thread.
class NewFileBatch {
public:
    enum class Outcome {
        kMade,
        kExists,   // something stands at the place: the caller decides what to do with it
        kNoFolder, // a folder on the way is missing
        kFailed,   // anything else
    };

    explicit NewFileBatch(const OpenRoot& root);
    ~NewFileBatch();
    NewFileBatch(const NewFileBatch&) = delete;
    NewFileBatch& operator=(const NewFileBatch&) = delete;

    // Queues the file at `path` (a program path below the root). False when it is not taken:
    // this host makes no files in batches, the batch is full, the path has no host form below
    // the root, or a queued file needs a folder at its place; the caller then sends the batch
    // (in the last case) and makes the file itself.
    bool add(std::string_view path);
    bool isFull() const;
    // Makes every queued file and answers the outcomes in the order the files were added. The
    // batch is empty afterwards; the answer is valid until the next call.
    const std::vector<Outcome>& send();

private:
    struct Queue; // the host's
    std::unique_ptr<Queue> m_queue;
};

} // namespace lindquay

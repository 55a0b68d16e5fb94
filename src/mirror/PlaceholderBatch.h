#pragma once

#include "platform/NewFileBatch.h"

#include <string>
#include <vector>

namespace lindquay {

// The mirror tree's placeholders, made many at a time where the host allows: a file row's
// entry is added, and is made when the batch is sent (when it is full, before the worker
// touches the disk for any other row, and at the end), so the rows still take effect in list
// order. A placeholder that can't be made new (something stands at its place, a folder on its
// way is missing) takes the careful way then: its parent folders are made, and whatever
// stands there is cut only when it is a regular file with one name. For one thread.
class PlaceholderBatch {
public:
    // `mirrorRoot` is the program path that `root` was opened from.
    PlaceholderBatch(const OpenRoot& root, std::string mirrorRoot);

    // Queues the placeholder at `entry`, a file row's R + P + N whose P ends in a separator (or
    // is empty); false when the batch does not take it and the caller makes it itself.
    bool add(const std::string& entry, const std::string& parentPath);
    bool isFull() const { return m_files.isFull(); }
    // Makes every queued placeholder and answers how many could not be made.
    int send();

private:
    struct Pending {
        std::string entry;
        std::string parentPath;
    };

    bool makeCarefully(const Pending& file, NewFileBatch::Outcome outcome) const;

    const OpenRoot& m_root;
    std::string m_mirrorRoot;
    NewFileBatch m_files;
    std::vector<Pending> m_pending;
};

} // namespace lindquay

#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace lindquay {

// A file that takes the place of a host path only once it is complete. It is written under a
// hidden name of its own (see HiddenName.h), created exclusively beside the path (same folder,
// so the final rename is atomic); commit() flushes it to disk and renames it over the path.
// Whatever stands at the path (an earlier file, a symbolic link, a FIFO) is never opened nor
// followed, and stays exactly as it was until the commit succeeds; a link there is replaced,
// not its target. A file not committed is removed when this object ends. On Windows the new
// file is hidden while it is written. Not for use across threads.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new file; false (errno set) when it cannot be made in the path's folder.
    bool open();
    // Where to write, after open() succeeded.
    std::FILE* stream() const { return m_stream; }
    // Flushes what was written to disk and renames the file over the path. False (errno set)
    // when a write failed or any step fails: the new file is then removed and the path keeps
    // what stood there.
    bool commit();

private:
    // The new file's path in the form the host's calls take: the host's, defined in its folder.
    struct Temporary;
    struct TemporaryDeleter {
        void operator()(Temporary* temporary) const;
    };
    enum class Creation { kMade, kNameTaken, kFailed };

    // Each host's steps. Makes a new file under the attempt's hidden name and opens m_stream on
    // it; kFailed with errno set.
    Creation createTemporary(int attempt);
    // 0, or the error that kept the written file from reaching the disk.
    int syncToDisk();
    // The error to report when closing the stream failed.
    static int closeError();
    // Renames the new file over the path: 0, or the error.
    int moveOverPath();
    void removeTemporary();

    void discard();

    std::string m_path;
    std::unique_ptr<Temporary, TemporaryDeleter> m_temporary; // null when none is made
    std::FILE* m_stream = nullptr;
};

} // namespace lindquay

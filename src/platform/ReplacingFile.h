#pragma once

#include <cstdio>
#include <string>

namespace lindquay {

// A file that takes the place of a host path only once it is complete. It is written under a
// name of its own, created exclusively beside the path (same folder, so the final rename is
// atomic); commit() flushes it to disk and renames it over the path. Whatever stands at the
// path (an earlier file, a symbolic link, a FIFO) is never opened nor followed, and stays
// exactly as it was until the commit succeeds; a link there is replaced, not its target. A
// file not committed is removed when this object ends. Not for use across threads.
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
    void discard();

    std::string m_path;
#ifdef _WIN32
    std::wstring m_temporaryPath;
#else
    std::string m_temporaryPath;
#endif
    std::FILE* m_stream = nullptr;
};

} // namespace lindquay

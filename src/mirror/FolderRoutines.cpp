#include "mirror/FolderRoutines.h"

#include "platform/PathsBelowRoot.h"
#include "text/DoubleByteText.h"

#include <mutex>

namespace lindquay {
namespace {

bool isBlank(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == ' ') {
            continue;
        }
        if (path.substr(i, 2) == "\xA1\xA1") { // the full-width space
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

void appendBackslashUnlessThere(std::string& path) {
    if (path.empty() || path.back() != kBackslash) {
        path.push_back(kBackslash);
    }
}

} // namespace

std::string parentFolderOf(std::string_view path) {
    const std::size_t last = lastBackslash(path);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

namespace {

// MinGW's pthreads set a new read-write lock up only when it is first taken, and two threads
// that first take it at the same moment can both get it. Taken once while it is made (the
// making of a static is guarded), it is set up before any other thread can reach it.
struct ReadyLock {
    ReadyLock() {
        lock.lock();
        lock.unlock();
    }
    std::shared_mutex lock;
};

} // namespace

std::shared_mutex& folderLevelsLock() {
    static ReadyLock ready;
    return ready.lock;
}

std::int32_t ensureFolderPath(std::string_view root, std::string& path) {
    if (isBlank(path)) {
        return -1;
    }
    // No other call looks at the levels while this one may still roll them back.
    const std::unique_lock levels(folderLevelsLock());
    // These tests look at the last byte alone, as the callers always end with a real separator.
    if (path.back() == kBackslash) {
        path.pop_back();
    }
    if (folderExistsBelow(root, path)) {
        appendBackslashUnlessThere(path);
        return 0;
    }
    if (std::string_view(path).substr(0, root.size()) != root) {
        return -1;
    }
    // The levels below the root; what comes before the first backslash is never tested nor made.
    const std::vector<std::string_view> pieces =
        splitAtBackslashes(std::string_view(path).substr(root.size()));
    std::string current(root);
    if (!pieces.empty()) {
        current.append(pieces.front());
    }
    std::vector<std::string> made;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        current.push_back(kBackslash);
        current.append(pieces[i]);
        if (folderExistsBelow(root, current)) {
            continue;
        }
        if (createFolderBelow(root, current)) {
            made.push_back(current);
            continue;
        }
        // Another worker may have made this level since it was looked at: that is no failure.
        if (folderExistsBelow(root, current)) {
            continue;
        }
        // Only the levels this call made go again, deepest first, each only while empty: a
        // level another call has put something into meanwhile stays, with what is inside it.
        for (auto level = made.rbegin(); level != made.rend(); ++level) {
            removeEmptyFolderBelow(root, *level);
        }
        return -1;
    }
    appendBackslashUnlessThere(path);
    return 1;
}

std::int32_t createSizedFile(std::string_view root, std::string_view path, std::int32_t length) {
    return createSizedFile(OpenRoot(root), path, length);
}

std::int32_t createSizedFile(const OpenRoot& root, std::string_view path, std::int32_t length) {
    // Usually the folder is there: then making sure of it first would change nothing, so the
    // file is tried first and the folders only when that fails.
    if (createFileWithLengthBelow(root, path, length)) {
        return 1;
    }
    std::string parent = parentFolderOf(path);
    ensureFolderPath(root.path(), parent);
    return createFileWithLengthBelow(root, path, length) ? 1 : -1;
}

} // namespace lindquay

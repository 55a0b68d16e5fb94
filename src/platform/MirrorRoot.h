#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lindquay {

// What became of one entry asked of the mirror root.
enum class EntryOutcome : std::uint8_t {
    kMade,     // made by this call
    kExisted,  // there already and of the kind asked: a folder, or a regular file whatever it
               // holds; left exactly as it was, never opened for writing
    kNoEntry,  // the path names no entry: no name at all, "." as its last name, a ".." name, or
               // no host form
    kBlocked,  // something else stands at the place or on the way: a link, a FIFO, a device,
               // a file where a folder belongs or the other way round (Linux; Windows does
               // not tell this from kFailed)
    kLeftRoot, // a folder on the way left the root during the call: what the call made there
               // was removed again while it was still the empty entry just made
    kFailed,   // the system refused: a name too long, a full disk, no access
};

// True when the entry is there afterwards.
inline bool isThere(EntryOutcome outcome) {
    return outcome == EntryOutcome::kMade || outcome == EntryOutcome::kExisted;
}

// What became of an entry that a follow-up of the drive asked to remove.
enum class RemovalOutcome : std::uint8_t {
    kRemoved, // it was what the mirror makes, and is gone (or, only looked at, would be)
    kKept,    // something else stands there: content, more than one link, a link, a folder
              // that is not empty, another kind; left exactly as it is
    kGone,    // nothing stands there
};

// A time to give an entry made: seconds since 1970-01-01 UTC; none leaves the system's own.
using EntryTime = std::optional<std::int64_t>;

// A queued file's outcome, under the tag it was queued with.
struct QueuedOutcome {
    std::uint64_t tag = 0;
    EntryOutcome outcome = EntryOutcome::kFailed;
};

// The mirror root, opened once for a run, and every entry the mirror makes below it. The root
// is a program path (GB18030; relative paths resolve against the current directory when it is
// opened) and may itself be a link: a user may have moved the mirror to another disk. A root
// moved away after it was opened is still the one that was opened.
//
// Entries are named by program paths relative to the root: names separated by backslashes or
// slashes; separators at either end, runs of them and "." names are ignored; a ".." name names
// no entry. Every create is resolved below the open root by the system in the call that makes
// it, never through a folder kept open from an earlier call, and follows no link: a folder
// moved out of the mirror before the call receives nothing. Where a call must go level by
// level (a path too long for one call, a host that can't confine a whole path) and a level
// leaves the root on the way, what the call made there is removed while it is still the empty
// entry just made, and the call answers kLeftRoot.
//
// Nothing but a new file is ever opened for writing: a regular file already at a placeholder's
// place is the user's, whatever it holds, and stays exactly as it is.
//
// For one thread; several roots (several workers) may work on the same folders at once.
class MirrorRoot {
public:
    explicit MirrorRoot(std::string_view rootPath);
    ~MirrorRoot();
    MirrorRoot(const MirrorRoot&) = delete;
    MirrorRoot& operator=(const MirrorRoot&) = delete;

    // False when the root could not be opened: every call then fails.
    explicit operator bool() const;
    const std::string& path() const { return m_path; }

    // Makes every missing folder of the path, the last name included. When a level can't be
    // made, the levels this call made are removed again, deepest first, each only while it is
    // empty; nothing else is ever removed.
    EntryOutcome makeFolders(std::string_view below);
    // Makes a new empty file, with its missing folders as makeFolders makes them.
    // With a time, the file made gets it as its modification time, set through the create's own
    // handle where the host allows; a file found there keeps its own.
    EntryOutcome makeFile(std::string_view below, EntryTime modified = std::nullopt);

    // Queues a new empty file, made as makeFile would make it, many to a system call where the
    // host allows; its outcome is answered by a later finished() or finishAll() under `tag`.
    // The entries asked of this root take effect as if made one after another in the order
    // asked: a queued file is made before any later call makes a folder at its place.
    void queueFile(std::string_view below, std::uint64_t tag, EntryTime modified = std::nullopt);
    // The outcomes of queued files that are done, since the last call of either; valid until
    // the next call on this root.
    std::span<const QueuedOutcome> finished();
    // Waits until every queued file is done; answers their outcomes as finished() does.
    std::span<const QueuedOutcome> finishAll();

    // Removes the file when it is still just a placeholder the mirror made: a regular file of
    // no length with one link. Never a link (nothing is followed), never a file with content.
    // With `lookOnly` nothing is changed: the outcome says what removing would do.
    RemovalOutcome removePlaceholder(std::string_view below, bool lookOnly = false);
    // Removes the folder when it is empty; never a link or anything else.
    RemovalOutcome removeEmptyFolder(std::string_view below);

    // Gives the folder (never a link there) the modification time; false when it can't.
    bool setFolderTime(std::string_view below, std::int64_t seconds);

private:
    struct Host; // the host's

    std::string m_path;
    std::unique_ptr<Host> m_host;
};

} // namespace lindquay

/*
 * Walks the mirror depth-first from the root's host path, carrying an EntryHasher from each folder
 * to its names so every entry's hash comes without building its path. Each hash is looked up in
 * the stale manifest: a stale file goes through removePlaceholder, and a folder is swept first and
 * then, if stale and left empty, through removeEmptyFolder. Every outcome is tallied in a
 * SweepTally that also keeps the hashes of stale entries left in place, and the removed callback
 * hears each path taken away. With lookOnly, nothing on disk changes.
 */
#include "mirror/StaleSweep.h"

#include "mirror/EntryHash.h"
#include "platform/HostPath.h"
#include "platform/ListedFolder.h"

#include <vector>

namespace lindquay {
namespace {

// The references point at sweepStale's arguments, which outlive the Sweep built there.
class Sweep {
public:
    Sweep(MirrorRoot& root, const Manifest& stale, bool lookOnly,
          const std::function<void(std::string_view)>& removed,
          const std::function<bool()>& stopRequested)
        : m_root(root), m_stale(stale), m_lookOnly(lookOnly), m_removed(removed),
          m_stopRequested(stopRequested) {}

    // Sweeps the folder at the program path `below`, whose names hash to `hasher`; true when
    // nothing is left in it. Each entry is hashed from the folder's state by its host name;
    // only a stale one is named as a program path.
    bool folder(const ListedFolder& listed, const std::string& below, const EntryHasher& hasher) {
        // A stop reports the folder as not empty, so its parent keeps it, and a stale one is
        // tallied as kept.
        if (m_stopRequested && m_stopRequested()) {
            return false;
        }
        std::vector<std::string> files;
        std::vector<std::string> folders;
        listed.read(files, folders);
        // Every entry starts as left and only a removed or already gone one is taken off; two
        // files and a folder with one file removed leave 2, so the folder is not empty.
        std::size_t left = files.size() + folders.size();
        for (const std::string& name : files) {
            const std::uint64_t entry = hashOf(hasher, name);
            // Hashes are never 0, so 0 marks a name hashOf refused; unstale entries stay counted
            // in left.
            if (entry == 0 || !m_stale.holds(entry)) {
                continue;
            }
            const std::optional<std::string> path = childPath(below, name);
            if (path && settle(*path, entry, m_root.removePlaceholder(*path, m_lookOnly))) {
                --left;
            }
        }
        for (const std::string& name : folders) {
            const std::optional<std::string> path = childPath(below, name);
            // A folder that can't be listed or named is skipped but still counts as left.
            const ListedFolder child = listed.child(name);
            if (!path || !child) {
                continue;
            }
            const EntryHasher childHasher = hasher.withName(name);
            // The recursion comes before the folder's own check, so what it holds is settled
            // first, and stale entries inside an unrecorded folder are still found.
            const bool empty = folder(child, *path, childHasher);
            const std::uint64_t entry = childHasher.hash();
            if (!m_stale.holds(entry)) {
                continue;
            }
            // A stale folder that still holds something is kept and its hash recorded for a later
            // sweep.
            if (!empty) {
                settle(*path, entry, RemovalOutcome::kKept);
            } else if (settle(*path, entry,
                              m_lookOnly ? RemovalOutcome::kRemoved
                                         : m_root.removeEmptyFolder(*path))) {
                --left;
            }
        }
        return left == 0;
    }

    SweepTally& tally() { return m_tally; }

private:
    // 0 for a host name no row can have made: on Linux a name may hold a backslash, which the
    // program takes for a separator.
    static std::uint64_t hashOf(const EntryHasher& hasher, const std::string& name) {
        return name.find('\\') == std::string::npos ? hasher.withName(name).hash() : 0;
    }
    // At the root, below is empty, so "x" stays "x"; in folder d it becomes "d\x".
    static std::optional<std::string> childPath(const std::string& below, const std::string& name) {
        const std::optional<std::string> programName = fromHostPath(name);
        if (!programName || name.find('\\') != std::string::npos) {
            return std::nullopt;
        }
        return below.empty() ? *programName : below + "\\" + *programName;
    }
    // Counts the outcome; true when the entry is gone.
    bool settle(const std::string& path, std::uint64_t entry, RemovalOutcome outcome) {
        // kGone is tallied nowhere but still frees the slot in left, as the entry is absent either
        // way.
        switch (outcome) {
        case RemovalOutcome::kRemoved:
            ++m_tally.removed;
            m_removed(path);
            return true;
        case RemovalOutcome::kKept:
            ++m_tally.kept;
            m_tally.keptEntries.push_back(entry);
            return false;
        case RemovalOutcome::kGone:
            return true;
        }
        return false;
    }

    MirrorRoot& m_root;
    const Manifest& m_stale;
    bool m_lookOnly;
    const std::function<void(std::string_view)>& m_removed;
    const std::function<bool()>& m_stopRequested;
    SweepTally m_tally;
};

} // namespace

SweepTally sweepStale(MirrorRoot& root, const std::string& hostRoot, const Manifest& stale,
                      bool lookOnly, const std::function<void(std::string_view)>& removed,
                      const std::function<bool()>& stopRequested) {
    Sweep sweep(root, stale, lookOnly, removed, stopRequested);
    // An empty manifest skips the walk, and a root that can't be listed leaves the tally at zero.
    if (!stale.entries.empty()) {
        if (const ListedFolder listed(hostRoot); listed) {
            sweep.folder(listed, std::string(), EntryHasher());
        }
    }
    // The Sweep ends here, so its tally can be moved out.
    return std::move(sweep.tally());
}

} // namespace lindquay

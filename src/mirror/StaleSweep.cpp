#include "mirror/StaleSweep.h"

#include "mirror/EntryHash.h"
#include "platform/HostPath.h"
#include "platform/ListedFolder.h"

#include <vector>

namespace lindquay {
namespace {

class Sweep {
public:
    Sweep(MirrorRoot& root, const Manifest& stale, bool lookOnly,
          const std::function<void(std::string_view)>& removed)
        : m_root(root), m_stale(stale), m_lookOnly(lookOnly), m_removed(removed) {}

    // Sweeps the folder at the program path `below`; true when nothing is left in it.
    bool folder(const ListedFolder& listed, const std::string& below) {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        listed.read(files, folders);
        std::size_t left = files.size() + folders.size();
        for (const std::string& name : files) {
            const std::optional<std::string> path = childPath(below, name);
            if (path && isStale(*path) &&
                settle(*path, m_root.removePlaceholder(*path, m_lookOnly))) {
                --left;
            }
        }
        for (const std::string& name : folders) {
            const std::optional<std::string> path = childPath(below, name);
            const ListedFolder child = listed.child(name);
            if (!path || !child) {
                continue;
            }
            const bool empty = folder(child, *path);
            if (!isStale(*path)) {
                continue;
            }
            if (!empty) {
                settle(*path, RemovalOutcome::kKept);
            } else if (settle(*path, m_lookOnly ? RemovalOutcome::kRemoved
                                                : m_root.removeEmptyFolder(*path))) {
                --left;
            }
        }
        return left == 0;
    }

    SweepTally& tally() { return m_tally; }

private:
    // Nothing for a host name the program can't write: no row can have made it.
    static std::optional<std::string> childPath(const std::string& below, const std::string& name) {
        const std::optional<std::string> programName = fromHostPath(name);
        if (!programName) {
            return std::nullopt;
        }
        return below.empty() ? *programName : below + "\\" + *programName;
    }
    bool isStale(const std::string& path) const { return m_stale.holds(entryHash(path)); }
    // Counts the outcome; true when the entry is gone.
    bool settle(const std::string& path, RemovalOutcome outcome) {
        switch (outcome) {
        case RemovalOutcome::kRemoved:
            ++m_tally.removed;
            m_removed(path);
            return true;
        case RemovalOutcome::kKept:
            ++m_tally.kept;
            m_tally.keptEntries.push_back(entryHash(path));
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
    SweepTally m_tally;
};

} // namespace

SweepTally sweepStale(MirrorRoot& root, const std::string& hostRoot, const Manifest& stale,
                      bool lookOnly, const std::function<void(std::string_view)>& removed) {
    Sweep sweep(root, stale, lookOnly, removed);
    if (!stale.entries.empty()) {
        if (const ListedFolder listed(hostRoot); listed) {
            sweep.folder(listed, std::string());
        }
    }
    return std::move(sweep.tally());
}

} // namespace lindquay

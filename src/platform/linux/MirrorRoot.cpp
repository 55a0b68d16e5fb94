#include "platform/MirrorRoot.h"

#include "platform/HostPath.h"
#include "platform/linux/CreateRing.h"
#include "platform/linux/CreateThread.h"
#include "platform/linux/EntriesBelowRoot.h"
#include "platform/linux/EntryTimes.h"
#include "platform/linux/FileDescriptor.h"
#include "platform/linux/HostEntryPath.h"
#include "platform/linux/RemovalsBelowRoot.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <vector>

namespace lindquay {

struct MirrorRoot::Host {
    explicit Host(FileDescriptor opened) : root(std::move(opened)), ring(root.get()) {}

    // Runs the follow-up of each file the ring is done with, and keeps its outcome.
    void settle() {
        for (CreateRing::Done& file : done) {
            EntryOutcome outcome = EntryOutcome::kMade;
            if (file.error == kFoundFile) {
                outcome = EntryOutcome::kExisted;
            } else if (file.error == ECANCELED) {
                outcome = makeFileBelow(root.get(), file.path, file.modified);
            } else if (file.error != 0) {
                outcome = afterFailedCreate(root.get(), file.path, file.error, file.modified);
            }
            outcomes.push_back({file.tag, outcome});
        }
        done.clear();
    }
    void finishAll() {
        ring.finishAll(done);
        settle();
    }

    FileDescriptor root;
    CreateRing ring;
    std::vector<CreateRing::Done> done;
    std::vector<QueuedOutcome> outcomes; // answered by the next finished()
    std::vector<QueuedOutcome> answered; // what the last finished() answered
    // The last folder asked was there already: on a finished mirror the next one likely is.
    bool lastFolderExisted = false;
};

MirrorRoot::MirrorRoot(std::string_view rootPath) : m_path(rootPath) {
    FileDescriptor opened;
    if (const std::optional<std::string> host = toHostPath(rootPath)) {
        opened = FileDescriptor(
            open(host->empty() ? "/" : host->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    // Without a root every call fails (the calls on descriptor -1 do).
    m_host = std::make_unique<Host>(std::move(opened));
}

MirrorRoot::~MirrorRoot() {
    // Nothing queued is left unmade.
    m_host->finishAll();
}

MirrorRoot::operator bool() const {
    return static_cast<bool>(m_host->root);
}

EntryOutcome MirrorRoot::makeFolders(std::string_view below) {
    const std::optional<HostEntryPath> entry = hostEntryPath(below);
    if (!entry) {
        return EntryOutcome::kNoEntry;
    }
    if (!m_host->root) {
        return EntryOutcome::kFailed;
    }
    if (m_host->ring.holdsFileOnTheWayOf(entry->path)) {
        m_host->finishAll();
    }
    const EntryOutcome outcome =
        makeFoldersBelow(m_host->root.get(), entry->path, m_host->lastFolderExisted, &m_host->ring);
    m_host->lastFolderExisted = outcome == EntryOutcome::kExisted;
    return outcome;
}

EntryOutcome MirrorRoot::makeFile(std::string_view below, EntryTime modified) {
    const std::optional<HostEntryPath> entry = hostEntryPath(below);
    if (!entry || !entry->endsInName) {
        return EntryOutcome::kNoEntry;
    }
    // Whatever is queued is made first: the file may stand where a queued one goes, or where
    // one needs a folder.
    m_host->finishAll();
    return makeFileBelow(m_host->root.get(), entry->path, modified);
}

void MirrorRoot::queueFile(std::string_view below, std::uint64_t tag, EntryTime modified) {
    Host& host = *m_host;
    std::optional<HostEntryPath> entry = hostEntryPath(below);
    if (!entry || !entry->endsInName) {
        host.outcomes.push_back({tag, EntryOutcome::kNoEntry});
        return;
    }
    // A file whose path is too long for the ring's one call is made at once, after what is
    // queued; so is a file where a queued file needs a folder, once that folder is made.
    if (host.ring.works() && entry->path.size() < PATH_MAX) {
        if (host.ring.queue(entry->path, tag, modified, host.done)) {
            host.settle();
            return;
        }
    }
    host.finishAll();
    host.outcomes.push_back({tag, makeFileBelow(host.root.get(), entry->path, modified)});
}

std::span<const QueuedOutcome> MirrorRoot::finished() {
    m_host->answered.clear();
    m_host->answered.swap(m_host->outcomes);
    return m_host->answered;
}

std::span<const QueuedOutcome> MirrorRoot::finishAll() {
    m_host->finishAll();
    return finished();
}

RemovalOutcome MirrorRoot::removePlaceholder(std::string_view below, bool lookOnly) {
    const std::optional<HostEntryPath> entry = hostEntryPath(below);
    if (!entry || !entry->endsInName || !m_host->root) {
        return RemovalOutcome::kGone;
    }
    m_host->finishAll();
    return removePlaceholderBelow(m_host->root.get(), entry->path, lookOnly);
}

RemovalOutcome MirrorRoot::removeEmptyFolder(std::string_view below) {
    const std::optional<HostEntryPath> entry = hostEntryPath(below);
    if (!entry || !entry->endsInName || !m_host->root) {
        return RemovalOutcome::kGone;
    }
    m_host->finishAll();
    return removeEmptyFolderBelow(m_host->root.get(), entry->path);
}

bool MirrorRoot::setFolderTime(std::string_view below, std::int64_t seconds) {
    const std::optional<HostEntryPath> entry = hostEntryPath(below);
    if (!entry || !m_host->root) {
        return false;
    }
    m_host->finishAll();
    return setFolderTimeBelow(m_host->root.get(), entry->path, seconds);
}

} // namespace lindquay

#include "platform/MirrorRoot.h"

#include "platform/FolderRollBack.h"
#include "platform/HostPath.h"
#include "platform/windows/FolderHandles.h"
#include "platform/windows/NewFileBatch.h"
#include "platform/windows/PathsBelowRoot.h"
#include "platform/windows/ProvenFolders.h"
#include "text/DoubleByteText.h"

#include <mutex>
#include <optional>
#include <vector>

// On Windows each operation goes through the root's own checks (PathsBelowRoot): where the
// system proves each entry's place, one create relative to the root's handle, proven
// afterwards; elsewhere level by level from the root, each level held open without leave to
// rename or remove it while the call works, so no level can leave the mirror meanwhile.
namespace lindquay {
namespace {

// The names of a path relative to the root, in program text: empty and "." names left out.
struct NamesAsked {
    std::vector<std::string> names;
    bool endsInName = false; // the last name as asked is a name of its own, not "." or nothing
};

// Nothing when a name is "..".
std::optional<NamesAsked> namesAsked(std::string_view below) {
    NamesAsked asked;
    std::string_view last;
    for (const std::string_view name : splitAtSeparators(below)) {
        last = name;
        if (name == "..") {
            return std::nullopt;
        }
        if (!name.empty() && name != ".") {
            asked.names.emplace_back(name);
        }
    }
    asked.endsInName = !last.empty() && last != ".";
    return asked;
}

// The program path of the first `count` names below the root.
std::string pathOf(std::string_view root, const NamesAsked& asked, std::size_t count) {
    std::string path(root);
    for (std::size_t i = 0; i < count; ++i) {
        path.push_back(kBackslash);
        path.append(asked.names[i]);
    }
    return path;
}

EntryOutcome outcomeOf(NewEntry entry) {
    switch (entry) {
    case NewEntry::kMade:
        return EntryOutcome::kMade;
    case NewEntry::kExists:
        return EntryOutcome::kExisted;
    default:
        // The system does not say whether something else stands there or the create failed.
        return EntryOutcome::kFailed;
    }
}

} // namespace

struct MirrorRoot::Host {
    explicit Host(std::string_view rootPath) : root(rootPath), folders(root), batch(root) {}

    EntryOutcome makeFolders(const NamesAsked& asked);
    EntryOutcome makeFile(const NamesAsked& asked, EntryTime modified = std::nullopt);
    // One try at the file, inside a held folder where there is one.
    NewEntry makeOrFindFile(const std::string& folder, const std::string& path,
                            std::string_view name, EntryTime modified);
    // Makes what the batch holds and keeps each file's outcome.
    void sendBatch();
    void letHeldFoldersGo();

    OpenRoot root;
    FolderHandles folders;
    NewFileBatch batch;
    std::vector<std::uint64_t> queuedTags;
    std::vector<NamesAsked> queuedNames;
    std::vector<QueuedOutcome> outcomes;
    std::vector<QueuedOutcome> answered;
};

EntryOutcome MirrorRoot::Host::makeFolders(const NamesAsked& asked) {
    const std::size_t count = asked.names.size();
    const std::string folder = pathOf(root.path(), asked, count);
    {
        // Usually the folder is there, or only its last level is missing: made at once, and
        // nothing to roll back. Never found while another call may still roll it back.
        const std::shared_lock working(folderRollBackLock());
        if (count == 0 || folderExistsBelow(root, folder)) {
            return EntryOutcome::kExisted;
        }
        if (createFolderBelow(root, folder)) {
            return EntryOutcome::kMade;
        }
    }
    const std::unique_lock alone(folderRollBackLock());
    std::vector<std::string> made;
    for (std::size_t level = 1; level <= count; ++level) {
        const std::string path = pathOf(root.path(), asked, level);
        if (folderExistsBelow(root, path)) {
            continue;
        }
        if (createFolderBelow(root, path)) {
            made.push_back(path);
            continue;
        }
        // Only the levels this call made go again, deepest first, each only while empty; held
        // folders are let go first, as a held folder can't be removed.
        letHeldFoldersGo();
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            removeEmptyFolderBelow(root, *it);
        }
        return EntryOutcome::kFailed;
    }
    return made.empty() ? EntryOutcome::kExisted : EntryOutcome::kMade;
}

NewEntry MirrorRoot::Host::makeOrFindFile(const std::string& folder, const std::string& path,
                                          std::string_view name, EntryTime modified) {
    if (const FolderHandle* held = folders.find(folder)) {
        if (const std::optional<std::string> hostName = toHostName(name)) {
            return makeOrFindFileAt(*held, *hostName, modified);
        }
    }
    const NewEntry made = makeOrFindFileBelowRoot(root, path, modified);
    if (made == NewEntry::kMade || made == NewEntry::kExists) {
        folders.hold(folder, nullptr, {});
    }
    return made;
}

EntryOutcome MirrorRoot::Host::makeFile(const NamesAsked& asked, EntryTime modified) {
    if (!asked.endsInName || asked.names.empty()) {
        return EntryOutcome::kNoEntry;
    }
    const std::size_t count = asked.names.size();
    const std::string folder = pathOf(root.path(), asked, count - 1);
    const std::string path = pathOf(root.path(), asked, count);
    NewEntry made = makeOrFindFile(folder, path, asked.names.back(), modified);
    if (made == NewEntry::kNoFolder) {
        NamesAsked folderNames = asked;
        folderNames.names.pop_back();
        const EntryOutcome folders = makeFolders(folderNames);
        if (!isThere(folders)) {
            return folders;
        }
        made = makeOrFindFile(folder, path, asked.names.back(), modified);
    }
    return outcomeOf(made);
}

void MirrorRoot::Host::letHeldFoldersGo() {
    folders.clear();
    if (ProvenFolders* proven = levelsOf(root.folder()).provenFolders()) {
        const std::lock_guard held(proven->lock());
        proven->clear();
    }
}

void MirrorRoot::Host::sendBatch() {
    if (queuedTags.empty()) {
        return;
    }
    const std::vector<NewFileBatch::Outcome>& sent = batch.send();
    for (std::size_t i = 0; i < queuedTags.size(); ++i) {
        const bool made = i < sent.size() && sent[i] == NewFileBatch::Outcome::kMade;
        outcomes.push_back({queuedTags[i], made ? EntryOutcome::kMade : makeFile(queuedNames[i])});
    }
    queuedTags.clear();
    queuedNames.clear();
}

MirrorRoot::MirrorRoot(std::string_view rootPath)
    : m_path(rootPath), m_host(std::make_unique<Host>(rootPath)) {}

MirrorRoot::~MirrorRoot() {
    // Nothing queued is left unmade.
    m_host->sendBatch();
}

MirrorRoot::operator bool() const {
    return static_cast<bool>(m_host->root);
}

EntryOutcome MirrorRoot::makeFolders(std::string_view below) {
    const std::optional<NamesAsked> asked = namesAsked(below);
    if (!asked) {
        return EntryOutcome::kNoEntry;
    }
    if (!m_host->root) {
        return EntryOutcome::kFailed;
    }
    // A queued file is made before any later folder could take its place.
    m_host->sendBatch();
    return m_host->makeFolders(*asked);
}

EntryOutcome MirrorRoot::makeFile(std::string_view below, EntryTime modified) {
    const std::optional<NamesAsked> asked = namesAsked(below);
    if (!asked) {
        return EntryOutcome::kNoEntry;
    }
    m_host->sendBatch();
    return m_host->root || !asked->endsInName ? m_host->makeFile(*asked, modified)
                                              : EntryOutcome::kFailed;
}

void MirrorRoot::queueFile(std::string_view below, std::uint64_t tag, EntryTime modified) {
    Host& host = *m_host;
    std::optional<NamesAsked> asked = namesAsked(below);
    if (!asked || !asked->endsInName || asked->names.empty()) {
        host.outcomes.push_back({tag, EntryOutcome::kNoEntry});
        return;
    }
    const std::string path = pathOf(host.root.path(), *asked, asked->names.size());
    // A file with a time is made at once, its time set through the create's own handle.
    if (modified || !host.batch.add(path)) {
        host.sendBatch();
        host.outcomes.push_back(
            {tag, host.root ? host.makeFile(*asked, modified) : EntryOutcome::kFailed});
        return;
    }
    host.queuedTags.push_back(tag);
    host.queuedNames.push_back(std::move(*asked));
    if (host.batch.isFull()) {
        host.sendBatch();
    }
}

std::span<const QueuedOutcome> MirrorRoot::finished() {
    m_host->answered.clear();
    m_host->answered.swap(m_host->outcomes);
    return m_host->answered;
}

std::span<const QueuedOutcome> MirrorRoot::finishAll() {
    m_host->sendBatch();
    return finished();
}

RemovalOutcome MirrorRoot::removePlaceholder(std::string_view below, bool lookOnly) {
    const std::optional<NamesAsked> asked = namesAsked(below);
    if (!asked || !asked->endsInName || !m_host->root) {
        return RemovalOutcome::kGone;
    }
    m_host->sendBatch();
    m_host->letHeldFoldersGo();
    return removePlaceholderBelow(
        m_host->root, pathOf(m_host->root.path(), *asked, asked->names.size()), lookOnly);
}

RemovalOutcome MirrorRoot::removeEmptyFolder(std::string_view below) {
    const std::optional<NamesAsked> asked = namesAsked(below);
    if (!asked || !asked->endsInName || !m_host->root) {
        return RemovalOutcome::kGone;
    }
    m_host->sendBatch();
    // A held folder can't be removed.
    m_host->letHeldFoldersGo();
    const std::string folder = pathOf(m_host->root.path(), *asked, asked->names.size());
    if (!folderExistsBelow(m_host->root, folder)) {
        return RemovalOutcome::kGone;
    }
    return removeEmptyFolderBelow(m_host->root, folder) ? RemovalOutcome::kRemoved
                                                        : RemovalOutcome::kKept;
}

bool MirrorRoot::setFolderTime(std::string_view below, std::int64_t seconds) {
    const std::optional<NamesAsked> asked = namesAsked(below);
    if (!asked || asked->names.empty() || !m_host->root) {
        return false;
    }
    m_host->sendBatch();
    return setFolderTimeBelow(m_host->root,
                              pathOf(m_host->root.path(), *asked, asked->names.size()), seconds);
}

} // namespace lindquay

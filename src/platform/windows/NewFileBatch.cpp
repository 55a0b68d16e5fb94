#include "platform/windows/NewFileBatch.h"

#include "platform/windows/ConfinedEntries.h"
#include "platform/windows/FolderHandle.h"
#include "platform/windows/NamesBelowRoot.h"

namespace lindquay {
namespace {

// As many outcomes as the caller keeps paths for before it looks at them.
constexpr std::size_t kBatchSize = 256;

NewFileBatch::Outcome outcomeOf(NewEntry made) {
    switch (made) {
    case NewEntry::kMade:
        return NewFileBatch::Outcome::kMade;
    case NewEntry::kExists:
        return NewFileBatch::Outcome::kExists;
    case NewEntry::kNoFolder:
        return NewFileBatch::Outcome::kNoFolder;
    default:
        return NewFileBatch::Outcome::kFailed;
    }
}

} // namespace

// Windows has no batched creates: where the root proves places, each file is made at once by
// the confined create and only its outcome waits for the send. Where it doesn't, no file is
// taken and the caller makes each the careful way.
struct NewFileBatch::Queue {
    explicit Queue(const OpenRoot& root) : root(root) { outcomes.reserve(kBatchSize); }

    const OpenRoot& root;
    std::vector<Outcome> outcomes;
    bool sent = false; // the outcomes answered belong to the last send
};

NewFileBatch::NewFileBatch(const OpenRoot& root) : m_queue(std::make_unique<Queue>(root)) {}

NewFileBatch::~NewFileBatch() = default;

bool NewFileBatch::add(std::string_view path) {
    Queue& queue = *m_queue;
    if (queue.sent) {
        queue.outcomes.clear();
        queue.sent = false;
    }
    if (!queue.root || levelsOf(queue.root.folder()).placeName().empty() || isFull()) {
        return false;
    }
    const std::optional<NamesBelow> below = namesBelow(queue.root.path(), path);
    if (!below || below->endsInSeparator || below->names.empty()) {
        return false;
    }
    // A name the system would take for another, or refuse, is a create that fails; so is a
    // last name "." that would name the folder that holds it.
    const std::optional<std::wstring> file = relativeName(below->names, below->names.size());
    queue.outcomes.push_back(
        file && !file->empty() && below->names.back() != L"."
            ? outcomeOf(
                  makeEntryBelow(levelsOf(queue.root.folder()), *file, EntryKind::kFile).outcome)
            : Outcome::kFailed);
    return true;
}

// A file that could not be made new fills the batch: the caller sends it and makes that file
// its careful way before any later row takes effect, so the rows still take effect in the
// list's order.
bool NewFileBatch::isFull() const {
    const std::vector<Outcome>& outcomes = m_queue->outcomes;
    return !m_queue->sent && !outcomes.empty() &&
           (outcomes.size() >= kBatchSize || outcomes.back() != Outcome::kMade);
}

const std::vector<NewFileBatch::Outcome>& NewFileBatch::send() {
    Queue& queue = *m_queue;
    if (queue.sent) {
        queue.outcomes.clear();
    }
    queue.sent = true;
    return queue.outcomes;
}

} // namespace lindquay

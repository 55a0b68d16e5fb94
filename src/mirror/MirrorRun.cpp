#include "mirror/MirrorRun.h"

#include "mirror/MirrorPath.h"
#include "mirror/MirrorRows.h"
#include "text/DoubleByteText.h"

namespace lindquay {
namespace {

// Counts the rows not made, and tells the progress each row's outcome.
class RowOutcomes {
public:
    explicit RowOutcomes(MirrorProgress& progress) : m_progress(progress) {}

    void done(int number, EntryOutcome outcome) {
        if (!isThere(outcome)) {
            ++m_notMade;
        }
        m_progress.rowDone(number, outcome);
    }
    void done(std::span<const QueuedOutcome> files) {
        for (const QueuedOutcome& file : files) {
            done(static_cast<int>(file.tag), file.outcome);
        }
    }
    int notMade() const { return m_notMade; }

private:
    MirrorProgress& m_progress;
    int m_notMade = 0;
};

// A P that does not end in a separator runs into N, and still has its own folder made first,
// as the folder of the row's parent path.
bool parentPathIsOwnFolder(const std::string& parentPath) {
    return !parentPath.empty() && !endsWithSeparator(parentPath);
}

void mirrorRow(MirrorRoot& root, MirrorScope scope, int number, const MirrorRow& row,
               RowOutcomes& outcomes) {
    const std::optional<std::string> entry = mirrorEntryBelow(row.parentPath, row.name);
    if (!entry || !row.readable) {
        outcomes.done(number, EntryOutcome::kNoEntry);
        return;
    }
    if (scope == MirrorScope::kFoldersAndFiles && parentPathIsOwnFolder(row.parentPath)) {
        root.makeFolders(row.parentPath);
    }
    if (row.isFolder) {
        outcomes.done(number, root.makeFolders(*entry));
        return;
    }
    root.queueFile(*entry, static_cast<std::uint64_t>(number), row.modified);
    outcomes.done(root.finished());
}

} // namespace

int buildMirror(std::string_view rootPath, MirrorScope scope, const MirrorRows& rows,
                MirrorProgress& progress) {
    const int count = rows.count();
    RowOutcomes outcomes(progress);
    MirrorRoot root(rootPath);
    for (int number = 1; number <= count && !progress.stopRequested(); ++number) {
        progress.atRow(number);
        const std::optional<MirrorRow> row = rows.row(number - 1);
        if (!row || (scope == MirrorScope::kFilesOnly && row->isFolder)) {
            continue;
        }
        mirrorRow(root, scope, number, *row, outcomes);
    }
    outcomes.done(root.finishAll());
    return outcomes.notMade();
}

} // namespace lindquay

#include "mirror/PlaceholderBatch.h"

#include "mirror/FolderRoutines.h"
#include "mirror/MirrorPath.h"
#include "platform/PathsBelowRoot.h"

namespace lindquay {

PlaceholderBatch::PlaceholderBatch(const OpenRoot& root, std::string mirrorRoot)
    : m_root(root), m_mirrorRoot(std::move(mirrorRoot)), m_files(root) {}

bool PlaceholderBatch::add(const std::string& entry, const std::string& parentPath) {
    if (!m_files.add(entry)) {
        return false;
    }
    m_pending.push_back({entry, parentPath});
    return true;
}

int PlaceholderBatch::send() {
    if (m_pending.empty()) {
        return 0;
    }
    const std::vector<NewFileBatch::Outcome>& outcomes = m_files.send();
    int failed = 0;
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        const NewFileBatch::Outcome outcome =
            i < outcomes.size() ? outcomes[i] : NewFileBatch::Outcome::kFailed;
        if (outcome != NewFileBatch::Outcome::kMade && !makeCarefully(m_pending[i], outcome)) {
            ++failed;
        }
    }
    m_pending.clear();
    return failed;
}

bool PlaceholderBatch::makeCarefully(const Pending& file, NewFileBatch::Outcome outcome) const {
    if (outcome == NewFileBatch::Outcome::kExists) {
        // Usually the placeholder of an earlier run: reopened, looked at and left empty.
        return emptyExistingFileBelow(m_root, file.entry);
    }
    // A folder on the way may be missing (or the batched create was not available): the
    // parent folders are made as for any other file row.
    makeFoldersBelow(m_root, mirrorParentFolder(m_mirrorRoot, file.parentPath));
    return createSizedFile(m_root, file.entry, 0) == 1;
}

} // namespace lindquay

#include "mirror/MirrorWorkers.h"

#include "mirror/FolderRoutines.h"
#include "mirror/MirrorPath.h"
#include "mirror/PlaceholderBatch.h"
#include "platform/FileSystem.h"
#include "platform/PathsBelowRoot.h"
#include "platform/FolderHandles.h"
#include "platform/HostPath.h"
#include "text/DoubleByteText.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/UiPort.h"

namespace lindquay {
namespace {

constexpr std::size_t kNumberColumn = 0;
constexpr std::size_t kParentColumn = 1;
constexpr std::size_t kNameColumn = 2;
constexpr std::size_t kSizeColumn = 3;

bool isFolderRow(const std::string& size) {
    return size == "0";
}

// A row with a text the database could not give is made nowhere: where it belongs, and even
// whether it is a folder, is unknown. Below a folder whose name could not be read, the rows'
// parent paths can't be read either, so nothing lands in a folder that stands in for it.
bool isReadable(const ListRow& row) {
    return !hasUnreadablePart(row[kParentColumn]) && !hasUnreadablePart(row[kNameColumn]) &&
           !hasUnreadablePart(row[kSizeColumn]);
}

// When P ends in a separator, R + P is an ancestor of R + P + N: if the entry itself could be
// made, its parent folder exists and making sure of it would change nothing. The common case
// then costs one call per entry; every other case takes the full way.
//
// Entries mostly follow the folder that holds them closely: a folder this worker makes is
// kept open for a while, and entries in a folder kept open are made by name inside it, so
// that the file system walks one name instead of the whole path.
bool parentIsAncestorOfEntry(const std::string& parentPath) {
    return parentPath.empty() || endsWithSeparator(parentPath);
}

// Where an entry can be made by its name alone: inside a held open folder.
struct NameInHeldFolder {
    std::optional<std::string> hostName;  // nothing when the name is not one name
    const FolderHandle* folder = nullptr; // null when the folder that holds it is not held
};

NameInHeldFolder nameInHeldFolder(FolderHandles& folders, const std::string& entry,
                                  std::string_view name) {
    NameInHeldFolder place;
    if (!name.empty()) {
        place.hostName = toHostName(name);
    }
    if (place.hostName) {
        place.folder = folders.find(std::string_view(entry).substr(0, entry.size() - name.size()));
    }
    return place;
}

bool tryFolderAlone(const OpenRoot& root, FolderHandles& folders, const std::string& entry,
                    const ListRow& row) {
    if (!parentIsAncestorOfEntry(row[kParentColumn])) {
        return false;
    }
    const NameInHeldFolder place = nameInHeldFolder(folders, entry, row[kNameColumn]);
    const bool made = place.folder != nullptr ? makeFolderAt(*place.folder, *place.hostName)
                                              : makeFoldersBelow(root, entry + kBackslash);
    if (made && place.hostName) {
        folders.hold(entry + kBackslash, place.folder, *place.hostName);
    }
    return made;
}

bool tryFileAlone(const OpenRoot& root, FolderHandles& folders, const std::string& entry,
                  const ListRow& row) {
    if (!parentIsAncestorOfEntry(row[kParentColumn])) {
        return false;
    }
    const NameInHeldFolder place = nameInHeldFolder(folders, entry, row[kNameColumn]);
    return place.folder != nullptr ? createFileWithLengthAt(*place.folder, *place.hostName, 0)
                                   : createFileWithLengthBelow(root, entry, 0);
}

} // namespace

MirrorWorkers::MirrorWorkers(UiPort& ui, std::string mirrorRoot)
    : m_ui(ui), m_mirrorRoot(std::move(mirrorRoot)) {}

void MirrorWorkers::onMirrorButtonClicked() {
    m_ui.setEnabled(controls::kMirrorButton, false);
    m_ui.setCaption(controls::kFailedRowsNote, {});
    m_ui.startWorker([this] { createMirrorTree(); });
}

void MirrorWorkers::onPlaceholderButtonClicked() {
    m_ui.setCaption(controls::kFailedRowsNote, {});
    m_ui.startWorker([this] { createPlaceholderFiles(); });
}

void MirrorWorkers::showProgress(bool mirrorTree, int row) const {
    // The count is read again for every row: the list may be reloaded meanwhile (7/5).
    m_ui.setCaption(mirrorTree ? controls::kMirrorProgress : controls::kPlaceholderProgress,
                    numberToText(row) + "/" + numberToText(m_ui.rowCount()));
}

// The worker that ends last writes the note, also when it made every row.
void MirrorWorkers::showFailures(int failed) const {
    m_ui.setCaption(controls::kFailedRowsNote,
                    failed == 0 ? std::string()
                                : gb18030("未能创建 ") + numberToText(failed) + gb18030(" 项"));
}

// A row without a number does not exist: past the list's end (after a reload) every cell is
// empty. Such rows make nothing and are not counted as failed. A row that exists and can't be
// made is counted, one with a text that could not be read from the database too.
bool MirrorWorkers::mirrorRow(const ListRow& row, const OpenRoot& root,
                              FolderHandles& folders) const {
    const std::string& parentPath = row[kParentColumn];
    const std::string& name = row[kNameColumn];
    const std::optional<std::string> entry = mirrorEntryPath(m_mirrorRoot, parentPath, name);
    if (!entry || !isReadable(row)) {
        return false;
    }
    if (isFolderRow(row[kSizeColumn])) {
        // A folder row is made when its folder exists: never one a roll-back may remove.
        const std::shared_lock levels(folderLevelsLock());
        if (tryFolderAlone(root, folders, *entry, row)) {
            return true;
        }
        // Where R + P is an ancestor of the entry, making the entry makes it too.
        if (!parentIsAncestorOfEntry(parentPath)) {
            makeFoldersBelow(root, mirrorParentFolder(m_mirrorRoot, parentPath));
        }
        return makeFoldersBelow(root, *entry + kBackslash);
    }
    if (tryFileAlone(root, folders, *entry, row)) {
        return true;
    }
    makeFoldersBelow(root, mirrorParentFolder(m_mirrorRoot, parentPath));
    return createSizedFile(root, *entry, 0) == 1;
}

bool MirrorWorkers::placeholderRow(const ListRow& row, const OpenRoot& root) const {
    const std::optional<std::string> entry =
        mirrorEntryPath(m_mirrorRoot, row[kParentColumn], row[kNameColumn]);
    return entry && isReadable(row) && createSizedFile(root, *entry, 0) == 1;
}

// A file row whose parent path ends in a separator goes into the batch; every other row first
// lets the batch make what waits, so that the rows take effect in the list's order.
void MirrorWorkers::createMirrorTree() const {
    const int count = m_ui.rowCount();
    int failed = 0;
    {
        // The root is opened once for the run; the entries are made below the open folder.
        const OpenRoot root(m_mirrorRoot);
        FolderHandles folders(m_mirrorRoot);
        PlaceholderBatch placeholders(root, m_mirrorRoot);
        for (int i = 1; i <= count; ++i) {
            showProgress(true, i);
            // A row is read as a whole, at one moment.
            const ListRow row = m_ui.rowCells(i - 1);
            if (row[kNumberColumn].empty()) {
                continue;
            }
            if (addToBatch(row, placeholders)) {
                if (placeholders.isFull()) {
                    failed += placeholders.send();
                }
                continue;
            }
            failed += placeholders.send();
            if (!mirrorRow(row, root, folders)) {
                ++failed;
            }
        }
        failed += placeholders.send();
    } // what the run held open is given back before it reports its end
    showFailures(failed);
    m_ui.setEnabled(controls::kMirrorButton, true);
}

bool MirrorWorkers::addToBatch(const ListRow& row, PlaceholderBatch& placeholders) const {
    if (isFolderRow(row[kSizeColumn]) || !parentIsAncestorOfEntry(row[kParentColumn]) ||
        !isReadable(row)) {
        return false;
    }
    const std::optional<std::string> entry =
        mirrorEntryPath(m_mirrorRoot, row[kParentColumn], row[kNameColumn]);
    return entry && placeholders.add(*entry, row[kParentColumn]);
}

void MirrorWorkers::createPlaceholderFiles() const {
    const int count = m_ui.rowCount();
    int failed = 0;
    const OpenRoot root(m_mirrorRoot);
    for (int i = 1; i <= count; ++i) {
        showProgress(false, i);
        const ListRow row = m_ui.rowCells(i - 1);
        if (isFolderRow(row[kSizeColumn]) || row[kNumberColumn].empty()) {
            continue;
        }
        if (!placeholderRow(row, root)) {
            ++failed;
        }
    }
    showFailures(failed);
}

} // namespace lindquay

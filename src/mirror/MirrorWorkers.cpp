#include "mirror/MirrorWorkers.h"

#include "db/CacheRules.h"
#include "mirror/MirrorRows.h"
#include "mirror/MirrorRun.h"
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

// The rows of the window's file list, each read whole at one moment, from a worker's thread.
class ListRows : public MirrorRows {
public:
    explicit ListRows(const UiPort& ui) : m_ui(ui) {}

    int count() const override { return m_ui.rowCount(); }

    // A row without a number does not exist: past the list's end (after a reload) every cell
    // is empty.
    std::optional<MirrorRow> row(int index) const override {
        ListRow cells = m_ui.rowCells(index);
        if (cells[kNumberColumn].empty()) {
            return std::nullopt;
        }
        MirrorRow row;
        // Below a folder whose name could not be read, the rows' parent paths can't be read
        // either, so nothing lands in a folder that stands in for it. The size matters only
        // where isdir does not say what the row is.
        const bool kindKnown = cells[kIsDirCell] == "0" || cells[kIsDirCell] == "1";
        row.readable = !hasUnreadablePart(cells[kParentColumn]) &&
                       !hasUnreadablePart(cells[kNameColumn]) &&
                       (kindKnown || !hasUnreadablePart(cells[kSizeColumn]));
        row.isFolder = isFolderEntry(cells[kIsDirCell], cells[kSizeColumn]);
        row.parentPath = std::move(cells[kParentColumn]);
        row.name = std::move(cells[kNameColumn]);
        return row;
    }

private:
    const UiPort& m_ui;
};

// The progress label: the row's number over the list's count read again for every row, since
// the list may be reloaded meanwhile (7/5).
class ProgressLabel : public MirrorProgress {
public:
    ProgressLabel(UiPort& ui, Control label) : m_ui(ui), m_label(label) {}

    void atRow(int number) override {
        m_ui.setCaption(m_label, numberToText(number) + "/" + numberToText(m_ui.rowCount()));
    }

private:
    UiPort& m_ui;
    Control m_label;
};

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

void MirrorWorkers::createMirrorTree() const {
    mirrorList(MirrorScope::kFoldersAndFiles);
    m_ui.setEnabled(controls::kMirrorButton, true);
}

void MirrorWorkers::createPlaceholderFiles() const {
    mirrorList(MirrorScope::kFilesOnly);
}

// The worker that ends last writes the note, also when it made every row.
void MirrorWorkers::mirrorList(MirrorScope scope) const {
    ProgressLabel progress(m_ui, scope == MirrorScope::kFoldersAndFiles
                                     ? controls::kMirrorProgress
                                     : controls::kPlaceholderProgress);
    const int failed = buildMirror(m_mirrorRoot, scope, ListRows(m_ui), progress);
    m_ui.setCaption(controls::kFailedRowsNote,
                    failed == 0 ? std::string()
                                : gb18030("未能创建 ") + numberToText(failed) + gb18030(" 项"));
}

} // namespace lindquay

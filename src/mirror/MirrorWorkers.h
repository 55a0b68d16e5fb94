#pragma once

#include "ui/ListRow.h"

#include <string>

namespace lindquay {

class FolderHandles;
class OpenRoot;
class PlaceholderBatch;
class UiPort;

// The two mirror workers: each walks the file list on a thread of its own and builds the
// mirror under the root: 按钮1 makes every folder and a zero-length placeholder for every file,
// 按钮2 only the placeholders with the folders they need. A folder or file that can't be made
// (a name too long for the file system, a full disk, a link or something else at its path) is
// missing from the mirror, and entries whose paths would leave the root are skipped; the
// worker goes on, and at its end the status bar's third part counts the rows that were not
// made ("未能创建 3 项"). A click clears that count; the worker that ends last writes it.
class MirrorWorkers {
public:
    // `mirrorRoot` is a program path without a trailing separator, relative paths resolving
    // against the current directory at the time of each operation.
    MirrorWorkers(UiPort& ui, std::string mirrorRoot);

    // Main thread: the clicks on 按钮1 and 按钮2.
    void onMirrorButtonClicked();
    void onPlaceholderButtonClicked();

    // The workers' routines; each runs on its own thread from start to end.
    void createMirrorTree() const;
    void createPlaceholderFiles() const;

private:
    void showProgress(bool mirrorTree, int row) const;
    void showFailures(int failed) const;
    // Makes one row's entry; false when it is not there afterwards.
    bool mirrorRow(const ListRow& row, const OpenRoot& root, FolderHandles& folders) const;
    bool placeholderRow(const ListRow& row, const OpenRoot& root) const;
    // Queues a file row's placeholder; false when the row is not one the batch takes.
    bool addToBatch(const ListRow& row, PlaceholderBatch& placeholders) const;

    UiPort& m_ui;
    std::string m_mirrorRoot;
};

} // namespace lindquay

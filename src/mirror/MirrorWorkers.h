#pragma once

#include <string>

namespace lindquay {

class UiPort;
enum class MirrorScope;

// The two mirror workers, which bind the mirror (MirrorRun.h) to the window: each walks the
// file list on a thread of its own and builds the mirror under the root. 按钮1 makes every
// folder and a zero-length placeholder for every file, 按钮2 only the placeholders with the
// folders they need. The worker shows its progress in its label; at its end the status bar's
// third part counts the rows that were not made ("未能创建 3 项"). A click clears that count;
// the worker that ends last writes it.
class MirrorWorkers {
public:
    // `mirrorRoot` is a program path without a trailing separator, relative paths resolving
    // against the current directory when a worker starts.
    MirrorWorkers(UiPort& ui, std::string mirrorRoot);

    // Main thread: the clicks on 按钮1 and 按钮2.
    void onMirrorButtonClicked();
    void onPlaceholderButtonClicked();

    // The workers' routines; each runs on its own thread from start to end.
    void createMirrorTree() const;
    void createPlaceholderFiles() const;

private:
    // Builds the mirror from the list and shows how many rows were not made.
    void mirrorList(MirrorScope scope) const;

    UiPort& m_ui;
    std::string m_mirrorRoot;
};

} // namespace lindquay

#pragma once

#include <optional>
#include <string>

namespace lindquay {

class UiPort;

// The click on 按钮3: starts lindquay-tree on the run directory's mirror, which writes its
// drawing to "目录树.txt" in the run directory, and does not wait for it. A program that
// cannot start leaves an earlier drawing as it was. Main thread only.
class TreeExport {
public:
    // `runDirectory` is a program text (without it nothing can start); `treeProgram` the host path
    // of lindquay-tree.
    TreeExport(UiPort& ui, std::optional<std::string> runDirectory, std::string treeProgram);

    void onTreeButtonClicked();

private:
    bool startTreeProgram() const;

    UiPort& m_ui;
    std::optional<std::string> m_runDirectory;
    std::string m_treeProgram;
};

} // namespace lindquay

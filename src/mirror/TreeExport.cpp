/*
 * Handles the tree button. It first shows a note, then starts the tree program detached on the
 * mirror folder and the output file beside the run directory. The success message only means the
 * process started.
 */
#include "mirror/TreeExport.h"

#include "db/CacheRules.h"
#include "platform/ChildProcess.h"
#include "platform/HostPath.h"
#include "text/Encoding.h"
#include "ui/MessageBoxStyle.h"
#include "ui/UiPort.h"

namespace lindquay {

TreeExport::TreeExport(UiPort& ui, std::optional<std::string> runDirectory, std::string treeProgram)
    : m_ui(ui), m_runDirectory(std::move(runDirectory)), m_treeProgram(std::move(treeProgram)) {}

void TreeExport::onTreeButtonClicked() {
    m_ui.messageBox(gb18030("注意：创建目录树文本前请确保【网盘本地镜像】目录中有文件"),
                    MessageBoxStyle::kNote, gb18030("提示"));
    if (startTreeProgram()) {
        m_ui.messageBox(gb18030("生成目录树成功-文件在软件根目录下"), MessageBoxStyle::kNote,
                        gb18030("提示"));
    }
}

bool TreeExport::startTreeProgram() const {
    // No shell: a run directory holding spaces, "&" or quotes reaches the program unchanged.
    if (!m_runDirectory) {
        // Without a run directory no paths can be built, so nothing starts and no success message
        // appears.
        return false;
    }
    const std::optional<std::string> mirror =
        toHostPath(*m_runDirectory + "\\" + mirrorFolderName());
    const std::optional<std::string> output = toHostPath(*m_runDirectory + gb18030("\\目录树.txt"));
    // If either path cannot become a host path, nothing is started.
    if (!mirror || !output) {
        return false;
    }
    return startDetachedProcess(m_treeProgram, {*mirror, *output});
}

} // namespace lindquay

/*
 * Builds the setup for a run: the program folder becomes the current directory when it can be
 * found, and the tree program is named beside it.
 */
#include "app/RunSetup.h"

#include "platform/HostPath.h"
#include "platform/RunDirectory.h"

namespace lindquay {

ProgramParts::Setup setUpRun(std::string_view treeProgramFile,
                             std::function<void(int exitCode)> endProcess) {
    std::optional<std::string> runDirectory = programFolder();
    if (runDirectory) {
        setCurrentDirectory(*runDirectory);
    }
    // Without a run directory, or when its host path cannot be formed, the tree program is named
    // relative to the current directory, as "." joined to the file name by the host separator.
    std::string treeProgram = toHostPath(runDirectory.value_or(".")).value_or(".");
    treeProgram += kHostSeparator;
    treeProgram += treeProgramFile;
    return {std::move(runDirectory), std::move(endProcess), std::move(treeProgram)};
}

} // namespace lindquay

// lindquay-tree <folder> [<output file>]: writes a text drawing of the folder's tree to the
// output file, or to standard output. The folder may be given with backslash separators; it is
// shown as given. Exit code 0 when the drawing was made, 1 when not, 2 for a wrong call.
// The arguments are read as the host's console gives them (platform/Console.h); the names are
// written in UTF-8, and the output file starts as the host's text files do (on Windows with
// the byte-order mark, so that every version of Notepad reads it as UTF-8).
// The output file is written here rather than by whoever starts the program, so that a start
// that fails never touches an earlier drawing. The drawing goes to a new file beside it that
// takes its place only when complete: whatever stood there (an earlier drawing, a symbolic
// link, a FIFO) is replaced, never written through, opened or waited on, and it stays exactly
// as it was when the folder cannot be read or the drawing cannot be written.
#include "mirror/TreeDrawing.h"
#include "platform/Console.h"
#include "platform/HostPath.h"
#include "platform/ReplacingFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int drawToStandardOutput(const std::string& folder, const std::string& shown) {
    const bool drawn = lindquay::drawTree(folder, shown, stdout);
    return std::fclose(stdout) == 0 && drawn ? 0 : 1;
}

int drawToFile(const std::string& folder, const std::string& shown, const std::string& path) {
    lindquay::ReplacingFile output(path);
    if (!output.open()) {
        std::perror(path.c_str());
        return 1;
    }
    std::fwrite(lindquay::kHostTextFileStart.data(), 1, lindquay::kHostTextFileStart.size(),
                output.stream());
    if (!lindquay::drawTree(folder, shown, output.stream())) {
        std::fprintf(stderr, "%s: cannot be read; %s is left as it was\n", shown.c_str(),
                     path.c_str());
        return 1;
    }
    if (!output.commit()) {
        std::perror(path.c_str());
        return 1;
    }
    return 0;
}

int run(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1 && arguments.size() != 2) {
        std::fputs("usage: lindquay-tree <folder> [<output file>]\n", stderr);
        return 2;
    }
    const std::string& shown = arguments[0];
    const std::string folder = lindquay::withHostSeparators(shown);
    return arguments.size() == 2 ? drawToFile(folder, shown, arguments[1])
                                 : drawToStandardOutput(folder, shown);
}

} // namespace

int main(int argc, char* argv[]) {
    lindquay::openConsole();
    const std::optional<std::vector<std::string>> arguments =
        lindquay::consoleArguments(argc, argv);
    if (!arguments) {
        std::fputs("lindquay-tree: an argument is no text\n", stderr);
        return 2;
    }
    return run(*arguments);
}

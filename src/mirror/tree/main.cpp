// lindquay-tree <folder> [<output file>]: writes a text drawing of the folder's tree to the
// output file, or to standard output. The folder may be given with backslash separators; it is
// shown as given. Exit code 0 when the drawing was made, 1 when not, 2 for a wrong call.
// The output file is written here rather than by whoever starts the program, so that a start
// that fails never touches an earlier drawing. The drawing goes to a new file beside it that
// takes its place only when complete: whatever stood there (an earlier drawing, a symbolic
// link, a FIFO) is replaced, never written through, opened or waited on, and it stays exactly
// as it was when the folder cannot be read or the drawing cannot be written.
#include "mirror/TreeDrawing.h"
#include "platform/ReplacingFile.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

int drawToStandardOutput(const std::string& folder, const std::string& shown) {
    const bool drawn = lindquay::drawTree(folder, shown, stdout);
    return std::fclose(stdout) == 0 && drawn ? 0 : 1;
}

int drawToFile(const std::string& folder, const std::string& shown, const char* path) {
    lindquay::ReplacingFile output(path);
    if (!output.open()) {
        std::perror(path);
        return 1;
    }
    if (!lindquay::drawTree(folder, shown, output.stream())) {
        std::fprintf(stderr, "%s: cannot be read; %s is left as it was\n", shown.c_str(), path);
        return 1;
    }
    if (!output.commit()) {
        std::perror(path);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [<output file>]\n", argv[0]);
        return 2;
    }
    const std::string shown = argv[1];
    std::string folder = shown;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return argc == 3 ? drawToFile(folder, shown, argv[2]) : drawToStandardOutput(folder, shown);
}

// lindquay-tree <folder> [<output file>]: writes a text drawing of the folder's tree to the
// output file (created or emptied when this program starts), or to standard output. The
// folder may be given with backslash separators; it is shown as given.
// The output file is opened here rather than by whoever starts the program, so that a start
// that fails never empties an earlier drawing.
#include "mirror/TreeDrawing.h"

#include <algorithm>
#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [<output file>]\n", argv[0]);
        return 2;
    }
    std::FILE* out = stdout;
    if (argc == 3) {
        out = std::fopen(argv[2], "we");
        if (out == nullptr) {
            std::perror(argv[2]);
            return 1;
        }
    }
    const std::string shown = argv[1];
    std::string folder = shown;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const bool drawn = lindquay::drawTree(folder, shown, out);
    return std::fclose(out) == 0 && drawn ? 0 : 1;
}

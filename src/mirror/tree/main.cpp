// lindquay-tree <folder> [<output file>]: writes a text drawing of the folder's tree to the
// output file, or to standard output. The folder may be given with backslash separators; it is
// shown as given. Exit code 0 when the drawing was made, 1 when not, 2 for a wrong call.
// On Windows the arguments are read in UTF-16 (a narrow argument list loses every name the
// ANSI code page lacks), the names are written in UTF-8, and the output file starts with the
// byte-order mark, so that every version of Notepad reads it as UTF-8.
// The output file is written here rather than by whoever starts the program, so that a start
// that fails never touches an earlier drawing. The drawing goes to a new file beside it that
// takes its place only when complete: whatever stood there (an earlier drawing, a symbolic
// link, a FIFO) is replaced, never written through, opened or waited on, and it stays exactly
// as it was when the folder cannot be read or the drawing cannot be written.
#include "mirror/TreeDrawing.h"
#include "platform/HostPath.h"
#include "platform/ReplacingFile.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "text/Utf16.h"

#include <fcntl.h>
#include <io.h>
#endif

namespace {

#ifdef _WIN32
constexpr std::string_view kFileStart = "\xEF\xBB\xBF";
#else
constexpr std::string_view kFileStart = "";
#endif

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
    std::fwrite(kFileStart.data(), 1, kFileStart.size(), output.stream());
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

// The arguments as host texts, the program's name first.
int run(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2 && arguments.size() != 3) {
        std::fprintf(stderr, "usage: %s <folder> [<output file>]\n",
                     arguments.empty() ? "lindquay-tree" : arguments[0].c_str());
        return 2;
    }
    const std::string& shown = arguments[1];
    const std::string folder = lindquay::withHostSeparators(shown);
    return arguments.size() == 3 ? drawToFile(folder, shown, arguments[2])
                                 : drawToStandardOutput(folder, shown);
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
    // The drawing's line ends are its own: standard output passes its bytes unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        std::optional<std::string> argument = lindquay::utf16ToUtf8(argv[i]);
        if (!argument) {
            std::fprintf(stderr, "lindquay-tree: argument %d is no UTF-16 text\n", i);
            return 2;
        }
        arguments.push_back(std::move(*argument));
    }
    return run(arguments);
}
#else
int main(int argc, char* argv[]) {
    return run(std::vector<std::string>(argv, argv + argc));
}
#endif

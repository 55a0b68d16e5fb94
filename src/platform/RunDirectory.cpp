#include "platform/RunDirectory.h"

#include "platform/HostPath.h"

namespace lindquay {

std::optional<std::string> runDirectoryOf(std::string_view programHostPath) {
    const std::size_t cut = programHostPath.find_last_of(kHostSeparators);
    if (cut == std::string_view::npos) {
        return std::nullopt;
    }
    // Only the folder part is converted: the program file's own name does not matter.
    return fromHostPath(programHostPath.substr(0, cut));
}

} // namespace lindquay

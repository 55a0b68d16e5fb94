/*
 * Finds the folder of the running executable through the /proc/self/exe link, and changes the
 * working directory to a path given in the program's own form.
 */
#include "platform/RunDirectory.h"

#include "platform/HostPath.h"

#include <array>
#include <climits>
#include <unistd.h>

namespace lindquay {

std::optional<std::string> programFolder() {
    std::array<char, PATH_MAX> buffer{};
    // readlink writes no terminating null, so the view is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return std::nullopt;
    }
    return runDirectoryOf(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

bool setCurrentDirectory(std::string_view folder) {
    const std::optional<std::string> host = toHostPath(folder);
    if (!host) {
        return false;
    }
    return chdir(host->empty() ? "/" : host->c_str()) == 0;
}

} // namespace lindquay

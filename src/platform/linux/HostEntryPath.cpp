/*
 * Turns a program path into slash-joined names relative to the open root, refusing any ".." name,
 * and splits such paths at their last slash.
 */
#include "platform/linux/HostEntryPath.h"

#include "platform/HostPath.h"

#include <algorithm>

namespace lindquay {

std::optional<HostEntryPath> hostEntryPath(std::string_view below) {
    const std::optional<std::string> host = toHostPath(below);
    if (!host) {
        return std::nullopt;
    }
    HostEntryPath entry;
    entry.path.reserve(host->size());
    std::string_view lastName;
    // The loop also runs with start equal to the size, so a trailing slash yields an empty last
    // name: "a/b/" gives the path "a/b" with endsInName false.
    for (std::size_t start = 0; start <= host->size();) {
        const std::size_t end = std::min(host->find('/', start), host->size());
        lastName = std::string_view(*host).substr(start, end - start);
        start = end + 1;
        if (lastName == "..") {
            return std::nullopt;
        }
        if (lastName.empty() || lastName == ".") {
            continue;
        }
        if (!entry.path.empty()) {
            entry.path.push_back('/');
        }
        entry.path.append(lastName);
    }
    entry.endsInName = !lastName.empty() && lastName != ".";
    return entry;
}

// For "a/b/c", folderOf gives "a/b" and lastNameOf gives "c"; for "c", they give "" and "c".
std::string_view folderOf(std::string_view path) {
    const std::size_t cut = path.rfind('/');
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

std::string_view lastNameOf(std::string_view path) {
    const std::size_t cut = path.rfind('/');
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

} // namespace lindquay

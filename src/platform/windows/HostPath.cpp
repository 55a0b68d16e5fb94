#include "platform/HostPath.h"

#include "text/Encoding.h"

#include <algorithm>

// On Windows the host's byte-string form of a path is UTF-8 with backslashes, the form SQLite
// and the started programs take; the calls of the host layer convert it to UTF-16 themselves.
namespace lindquay {

std::optional<std::string> toHostPath(std::string_view programPath) {
    // The host ends a path at a zero: what follows it would silently be dropped.
    if (programPath.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::string> host = gb18030ToUtf8(programPath);
    if (host) {
        // In UTF-8 the byte 0x2F is always the slash itself, never part of a character.
        std::replace(host->begin(), host->end(), '/', '\\');
    }
    return host;
}

std::optional<std::string> toHostName(std::string_view name) {
    std::optional<std::string> host = toHostPath(name);
    if (host && host->find('\\') != std::string::npos) {
        return std::nullopt;
    }
    return host;
}

std::optional<std::string> fromHostPath(std::string_view hostPath) {
    // Both separators are separators on Windows too: nothing in a host path is lost.
    return utf8ToGb18030(hostPath);
}

} // namespace lindquay

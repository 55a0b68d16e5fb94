#include "platform/HostPath.h"

#include "text/Encoding.h"

#include <algorithm>

namespace lindquay {

std::optional<std::string> toHostPath(std::string_view programPath) {
    // The host ends a path at a zero byte: what follows it would silently be dropped, and a
    // name such as "..\0x" would become "..".
    if (programPath.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::string> host = gb18030ToUtf8(programPath);
    if (host) {
        // In UTF-8 the byte 0x5C is always the backslash itself, never part of a character.
        std::replace(host->begin(), host->end(), '\\', '/');
    }
    return host;
}

std::optional<std::string> toHostName(std::string_view name) {
    // Every separator of the program's form is a slash in the host's: in a valid text a byte
    // 0x5C or 0x2F that is the second byte of a character is never a separator, and in UTF-8
    // these bytes are always themselves.
    std::optional<std::string> host = toHostPath(name);
    if (host && host->find('/') != std::string::npos) {
        return std::nullopt;
    }
    return host;
}

std::optional<std::string> fromHostPath(std::string_view hostPath) {
    if (hostPath.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    return utf8ToGb18030(hostPath);
}

} // namespace lindquay

#include "platform/HostPath.h"

#include "text/Encoding.h"

#include <algorithm>

namespace lindquay {
namespace {

constexpr std::string_view kProgramSeparators = "\\/";

// In UTF-8 the bytes 0x5C and 0x2F are always the backslash and the slash themselves, never
// part of a character: the one separator that is not the host's is replaced by the host's.
void useHostSeparators(std::string& utf8Path) {
    const char hostSeparator = kHostSeparator;
    const char otherSeparator = hostSeparator == '/' ? '\\' : '/';
    std::replace(utf8Path.begin(), utf8Path.end(), otherSeparator, hostSeparator);
}

} // namespace

std::optional<std::string> toHostPath(std::string_view programPath) {
    // The host ends a path at a zero byte: what follows it would silently be dropped, and a
    // name such as "..\0x" would become "..".
    if (programPath.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::string> host = gb18030ToUtf8(programPath);
    if (host) {
        useHostSeparators(*host);
    }
    return host;
}

std::optional<std::string> toHostName(std::string_view name) {
    // Every separator of the program's form is the host's separator in the host's: in a valid
    // text a byte 0x5C or 0x2F that is the second byte of a character is never a separator, and
    // in UTF-8 these bytes are always themselves.
    std::optional<std::string> host = toHostPath(name);
    if (host && host->find(kHostSeparator) != std::string::npos) {
        return std::nullopt;
    }
    return host;
}

std::optional<std::string> fromHostPath(std::string_view hostPath) {
    // A program separator that the host does not split at is part of a host name, which the
    // program would split.
    for (const char separator : kProgramSeparators) {
        if (kHostSeparators.find(separator) == std::string_view::npos &&
            hostPath.find(separator) != std::string_view::npos) {
            return std::nullopt;
        }
    }
    return utf8ToGb18030(hostPath);
}

std::string withHostSeparators(std::string utf8Path) {
    useHostSeparators(utf8Path);
    return utf8Path;
}

} // namespace lindquay

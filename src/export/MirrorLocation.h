#pragma once

#include <string>
#include <string_view>

namespace lindquay {

// Where the mirror puts an entry, as a host path: the mirror root R, then the entry's
// parent_path P and server_filename N joined as they stand, R + "\" + P + N, with nothing put
// between P and N. Both the backslash and the slash in P and N separate; each is written as
// the host's separator, and a run of them as one, and a "." component before a separator is
// left out, as the host reads the path.
class MirrorLocation {
public:
    // `root` is the mirror folder's host path (UTF-8, no trailing separator).
    MirrorLocation(std::string root, char separator);

    // Appends the entry's path, texts being UTF-8. False, with nothing appended, when the
    // path would leave the mirror: a ".." component in P, or in P + N. The mirror makes no
    // such entry, and a list must not lead a reader to a file outside it either.
    bool appendEntryPath(std::string& out, std::string_view parentPath,
                         std::string_view name) const;

private:
    void appendWithHostSeparators(std::string& out, std::string_view text) const;

    std::string m_root;
    char m_separator;
};

} // namespace lindquay

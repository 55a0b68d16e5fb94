#include "export/MirrorLocation.h"

namespace lindquay {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// True when a component between separators of either kind is "..". In UTF-8 a separator's
// byte is never part of another character.
bool hasParentComponent(std::string_view path) {
    for (std::size_t at = path.find(".."); at != std::string_view::npos;
         at = path.find("..", at + 1)) {
        const bool startsComponent = at == 0 || isSeparator(path[at - 1]);
        const bool endsComponent = at + 2 == path.size() || isSeparator(path[at + 2]);
        if (startsComponent && endsComponent) {
            return true;
        }
    }
    return false;
}

} // namespace

MirrorLocation::MirrorLocation(std::string root, char separator)
    : m_root(std::move(root)), m_separator(separator) {}

bool MirrorLocation::appendEntryPath(std::string& out, std::string_view parentPath,
                                     std::string_view name) const {
    const std::size_t start = out.size();
    out += m_root;
    const std::size_t joined = out.size();
    out += m_separator;
    appendWithHostSeparators(out, parentPath);
    appendWithHostSeparators(out, name);
    // P's own components count too: the mirror makes P's folder from P alone.
    if (hasParentComponent(std::string_view(out).substr(joined)) ||
        hasParentComponent(parentPath)) {
        out.resize(start);
        return false;
    }
    return true;
}

// Every row's path passes here: written through a pointer rather than a character at a time.
// The out text ends in the separator after the root or in what was appended after it, so a
// "." written here always has a character before it.
void MirrorLocation::appendWithHostSeparators(std::string& out, std::string_view text) const {
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* written = out.data() + start;
    char last = out[start - 1];
    for (const char c : text) {
        if (!isSeparator(c)) {
            *written++ = c;
            last = c;
        } else if (last == '.' && written[-2] == m_separator) {
            // A "." component names the folder before it: the separator there stays the last.
            --written;
            last = m_separator;
        } else if (last != m_separator) {
            *written++ = m_separator;
            last = m_separator;
        }
    }
    out.resize(static_cast<std::size_t>(written - out.data()));
}

} // namespace lindquay

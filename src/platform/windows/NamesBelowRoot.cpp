/*
 * Turns a program path into the wide names below a root, and joins a prefix of those names back
 * into one backslash-separated name relative to the root's folder. namesBelow runs first.
 * relativeName then takes its names and a count of how many to join, and refuses the whole result
 * if any joined name fails isPlainName.
 */
#include "platform/windows/NamesBelowRoot.h"

#include "platform/PathAfterRoot.h"
#include "platform/windows/WidePath.h"
#include "text/Utf16.h"

#include <algorithm>

namespace lindquay {
namespace {

// The system counts a name's length in bytes in 16 bits.
constexpr std::size_t kLongestRelativeName = 32767;

} // namespace

std::optional<NamesBelow> namesBelow(std::string_view root, std::string_view path) {
    const std::optional<std::string_view> rest = pathAfterRoot(root, path);
    if (!rest) {
        return std::nullopt;
    }
    const std::optional<std::wstring> wide =
        rest->find('\0') == std::string_view::npos ? gb18030ToUtf16(*rest) : std::nullopt;
    if (!wide) {
        return std::nullopt;
    }
    NamesBelow below;
    std::size_t start = 0;
    while (start < wide->size()) {
        // find_first_of gives npos when no separator is left, and min clamps that to the size. For
        // example, a//b/ gives a and b, the empty name between the two slashes is skipped, and
        // endsInSeparator is true.
        const std::size_t end = std::min(wide->find_first_of(L"\\/", start), wide->size());
        if (end > start) {
            below.names.push_back(wide->substr(start, end - start));
        }
        start = end + 1;
    }
    below.endsInSeparator = !wide->empty() && (wide->back() == L'\\' || wide->back() == L'/');
    return below;
}

std::optional<std::wstring> relativeName(const std::vector<std::wstring>& names,
                                         std::size_t count) {
    std::wstring relative;
    for (std::size_t i = 0; i < count && i < names.size(); ++i) {
        if (names[i] == L".") {
            continue;
        }
        if (!isPlainName(names[i])) {
            return std::nullopt;
        }
        if (!relative.empty()) {
            relative.push_back(L'\\');
        }
        relative.append(names[i]);
    }
    if (relative.size() > kLongestRelativeName) {
        return std::nullopt;
    }
    return relative;
}

} // namespace lindquay

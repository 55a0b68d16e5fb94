#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names of a program path below the mirror root, in the wide form the system takes.
namespace lindquay {

// The names of what follows the root in the path, empty ones left out, and whether it ends in
// a separator.
struct NamesBelow {
    std::vector<std::wstring> names;
    bool endsInSeparator = false;
};

// Nothing when the path does not start with the root and a separator, or has no wide form.
std::optional<NamesBelow> namesBelow(std::string_view root, std::string_view path);

// The first `count` names joined by backslashes, a name relative to the root's folder; "."
// stays where it is and is left out. Nothing when any of them is no plain name (see
// isPlainName), ".." included, or when the name is too long for the system to take.
std::optional<std::wstring> relativeName(const std::vector<std::wstring>& names, std::size_t count);

} // namespace lindquay

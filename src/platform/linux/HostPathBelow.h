#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lindquay {

// The host form of what follows the root in the path, without leading separators, for a call
// relative to the open root; nothing when the path does not start with the root and a
// separator, or has no host form.
std::optional<std::string> hostPathBelow(std::string_view root, std::string_view path);

} // namespace lindquay

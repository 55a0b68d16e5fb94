#pragma once

#include <string>
#include <vector>

namespace lindquay {

// The text a drop area's got-file event receives: the full path of one file, or every path
// followed by "\r\n" when several were dropped. Paths and the answer are program texts.
std::string joinDroppedPaths(const std::vector<std::string>& paths);

} // namespace lindquay

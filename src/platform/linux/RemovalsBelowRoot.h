#pragma once

#include "platform/MirrorRoot.h"

#include <string>

namespace lindquay {

// Removals of what the mirror made, below an open root: the folder holding the entry is found
// level by level from the root without links, and the entry is looked at and removed by its
// name inside it, never followed. Paths are host paths relative to the root as hostEntryPath
// gives them, naming an entry.
RemovalOutcome removePlaceholderBelow(int root, const std::string& path, bool lookOnly);
RemovalOutcome removeEmptyFolderBelow(int root, const std::string& path);

} // namespace lindquay

#pragma once

#include "platform/MirrorRoot.h"

#include <string>

namespace lindquay {

// Gives the open file the modification time, when there is one; its access time stays.
void setModifiedTime(int descriptor, EntryTime modified);

// Gives the folder at `path` below the root (found level by level, never through a link) the
// modification time; false when it is not there or the time can't be set.
bool setFolderTimeBelow(int root, const std::string& path, std::int64_t seconds);

} // namespace lindquay

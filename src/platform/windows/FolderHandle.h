#pragma once

#include "platform/FolderHandle.h"
#include "platform/windows/FolderLevels.h"

namespace lindquay {

struct FolderHandle::State {
    FolderLevels levels; // never empty
};

// The folder's levels; empty ones for an empty handle.
const FolderLevels& levelsOf(const FolderHandle& folder);

// Holds the levels; empty when they hold none.
FolderHandle folderHandleOf(FolderLevels levels);

} // namespace lindquay

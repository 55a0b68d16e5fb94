#include "platform/FolderHandles.h"

#include "platform/PathsBelowRoot.h"
#include "platform/windows/FolderHandle.h"

namespace lindquay {

// Nothing held needs watching: a held folder holds the handles of every level from the root
// down to it, each open without leave to rename or remove it, so none of them can be moved,
// removed or replaced by a link while it is held.
//
// Folders are held only where the system can't prove an entry's place, and every entry would
// otherwise walk its path level by level. Where it can, each entry is one create relative to a
// folder the open root has proven and holds itself (ProvenFolders); holding them here as well
// cost the mirror more time than it saved (measured under Wine), so none is held.
bool FolderHandles::holdsFoldersBelow(const std::string& root) {
    return levelsOf(OpenRoot(root).folder()).placeName().empty();
}

} // namespace lindquay

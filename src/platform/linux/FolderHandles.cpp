#include "platform/FolderHandles.h"

namespace lindquay {

// Every entry goes by its path below the root (see the header): none is held.
bool FolderHandles::holdsFoldersBelow(const std::string&) {
    return false;
}

} // namespace lindquay

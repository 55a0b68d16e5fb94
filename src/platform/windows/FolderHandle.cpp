#include "platform/windows/FolderHandle.h"

namespace lindquay {

void FolderHandle::StateDeleter::operator()(State* state) const {
    delete state;
}

const FolderLevels& levelsOf(const FolderHandle& folder) {
    static const FolderLevels none;
    return folder ? folder.state()->levels : none;
}

FolderHandle folderHandleOf(FolderLevels levels) {
    return levels
               ? FolderHandle(FolderHandle::OwnedState(new FolderHandle::State{std::move(levels)}))
               : FolderHandle();
}

} // namespace lindquay

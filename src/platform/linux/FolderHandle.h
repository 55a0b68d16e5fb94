#pragma once

#include "platform/FolderHandle.h"
#include "platform/linux/FileDescriptor.h"

namespace lindquay {

struct FolderHandle::State {
    FileDescriptor descriptor; // O_PATH, never -1
};

// The folder's descriptor; -1 for an empty handle.
inline int descriptorOf(const FolderHandle& folder) {
    return folder ? folder.state()->descriptor.get() : -1;
}

// Holds the descriptor; empty when it holds none.
inline FolderHandle folderHandleOf(FileDescriptor descriptor) {
    return descriptor ? FolderHandle(FolderHandle::OwnedState(
                            new FolderHandle::State{std::move(descriptor)}))
                      : FolderHandle();
}

} // namespace lindquay

/*
 * Wraps FolderLevels in a FolderHandle's state, and turns each UTF-8 host name into UTF-16 before
 * handing the make or open to the EntriesInFolder calls on the folder's levels. An empty handle
 * passes empty levels. A name that doesn't convert fails at once, with nothing touched on disk.
 */
#include "platform/windows/FolderHandle.h"

#include "platform/windows/EntriesInFolder.h"
#include "text/Utf16.h"

namespace lindquay {

void FolderHandle::StateDeleter::operator()(State* state) const {
    delete state;
}

const FolderLevels& levelsOf(const FolderHandle& folder) {
    static const FolderLevels none;
    // The static empty levels give an empty handle a reference that outlives the call.
    return folder ? folder.state()->levels : none;
}

FolderHandle folderHandleOf(FolderLevels levels) {
    // Empty levels give an empty handle, which keeps State::levels never empty.
    return levels
               ? FolderHandle(FolderHandle::OwnedState(new FolderHandle::State{std::move(levels)}))
               : FolderHandle();
}

bool makeFolderAt(const FolderHandle& folder, const std::string& hostName) {
    const std::optional<std::wstring> name = utf8ToUtf16(hostName);
    return name && makeFolderIn(levelsOf(folder), *name);
}

NewEntry makeOrFindFileAt(const FolderHandle& folder, const std::string& hostName,
                          EntryTime modified) {
    const std::optional<std::wstring> name = utf8ToUtf16(hostName);
    return name ? makeOrFindFileIn(levelsOf(folder), *name, modified) : NewEntry::kFailed;
}

FolderHandle openFolderAt(const FolderHandle& folder, const std::string& hostName) {
    const std::optional<std::wstring> name = utf8ToUtf16(hostName);
    // The duplicate has handles of its own, so descending leaves the parent's levels as they were.
    FolderLevels inside = levelsOf(folder).duplicate();
    return name && descendInto(inside, *name) ? folderHandleOf(std::move(inside)) : FolderHandle();
}

} // namespace lindquay

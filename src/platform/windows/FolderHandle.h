#pragma once

#include "platform/MirrorRoot.h"
#include "platform/windows/ConfinedEntries.h"
#include "platform/windows/FolderLevels.h"

#include <memory>
#include <string>

namespace lindquay {

// An open folder through which entries are made by name, owned: what it holds is given back
// when it goes. Empty holds none. It holds the handles of the folder and of every level above
// it up to the root, each open without leave to rename or remove it, so that the path through
// them stays the one that was checked; or, where the system can prove an entry's place, the
// folder's handle and the place it was proven at.
class FolderHandle {
public:
    struct State;
    struct StateDeleter {
        void operator()(State* state) const;
    };
    using OwnedState = std::unique_ptr<State, StateDeleter>;

    FolderHandle() = default;
    // Holds the state; an empty one holds none.
    explicit FolderHandle(OwnedState state) : m_state(std::move(state)) {}

    explicit operator bool() const { return m_state != nullptr; }
    State* state() { return m_state.get(); }
    const State* state() const { return m_state.get(); }

private:
    OwnedState m_state; // null when none is held
};

struct FolderHandle::State {
    FolderLevels levels; // never empty
};

// The folder's levels; empty ones for an empty handle.
const FolderLevels& levelsOf(const FolderHandle& folder);

// Holds the levels; empty when they hold none.
FolderHandle folderHandleOf(FolderLevels levels);

// Entries inside an open folder by host name (UTF-8), as EntriesInFolder makes them.
// Makes a folder of that name inside; true when a folder (never a link to one) is there
// afterwards, also one that was there before.
bool makeFolderAt(const FolderHandle& folder, const std::string& hostName);
// Makes a new empty file of that name inside, or finds a file on disk there (kExists), which
// is never opened for writing.
NewEntry makeOrFindFileAt(const FolderHandle& folder, const std::string& hostName,
                          EntryTime modified = std::nullopt);
// Opens the folder of that name inside, never through a link; empty when no folder is there.
FolderHandle openFolderAt(const FolderHandle& folder, const std::string& hostName);

} // namespace lindquay

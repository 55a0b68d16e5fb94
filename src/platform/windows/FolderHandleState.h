#pragma once

#include <memory>

namespace lindquay {

// An open folder through which entries are made by name (see FileSystem.h), owned: what it
// holds is given back when it goes. Empty holds none. What it holds is the host's:
// - on Linux, an O_PATH descriptor of the folder;
// - on Windows, the handles of the folder and of every level above it up to the root, each open
//   without leave to rename or remove it, so that the path through them stays the one that was
//   checked; or, where the system can prove an entry's place, the folder's handle and the place
//   it was proven at.
// Only the host's own code looks inside (linux/FolderHandle.h, windows/FolderHandle.h).
class FolderHandle {
public:
    // The host's: defined in its folder, as is how it goes.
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

} // namespace lindquay

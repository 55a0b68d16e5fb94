#pragma once

#include "platform/MirrorRoot.h"
#include "platform/windows/FolderLevels.h"
#include "platform/windows/OwnedHandle.h"

#include <string>
#include <string_view>

// Entries below an open folder that has a place name (FolderLevels::placeName), each made or
// opened by one create relative to the folder's own handle and proven afterwards: the place
// the system reports for the open entry must be the folder's place, a backslash and the
// relative name asked for. So nothing is reached through a link or other reparse point
// (Windows refuses each one on the way; under Wine a link leads to another place), nothing
// outside the folder, and nothing under another name than asked: a short name that the system
// spells long, or a name that Wine cut to fit the Linux side. Every name of a relative name
// must be a plain name (see relativeName) before it comes here.
namespace lindquay {

enum class EntryKind { kFolder, kFile };

// What making a new entry comes to.
enum class NewEntry {
    kMade,
    kExists,   // something stands at the place already
    kNoFolder, // a folder on the way is missing
    kFailed,   // anything else; an entry made but found at another place is removed again
};

struct MadeEntry {
    NewEntry outcome = NewEntry::kFailed;
    // Open with write (a file) and delete access when made; a folder made below a folder that
    // holds proven folders is held there instead.
    OwnedHandle handle;
};

// An existing entry, open and proven at its place; none when it is not there, is of the other
// kind, is a reparse point itself, or is found at another place.
struct ProvenEntry {
    OwnedHandle handle;
    std::wstring place;

    explicit operator bool() const { return static_cast<bool>(handle); }
};

// The place name by which entries below the open folder can be proven, or empty when the
// system can't prove places: ntdll lacks a call, the system refuses OBJ_DONT_REPARSE (Windows
// before 10 1803), or it reports no place name. Also empty when the environment variable
// LINDQUAY_LEVEL_BY_LEVEL is set (not "0"), which tests use to run the careful way too.
std::wstring placeNameForProofs(void* folder);

// Makes a new entry; nothing stands at its place before. A folder made is open without leave
// to rename or remove it, a file without leave to write it, while it is looked at. One made
// but found at another place goes again: a file only while empty, a folder only while empty.
MadeEntry makeEntryBelow(const FolderLevels& folder, std::wstring_view relative, EntryKind kind);

// Opens the existing entry (the folder itself for an empty relative name) with `access` and
// leave for others to read and write it, never to rename or remove it.
// With `onlyReaders`, nobody else may hold it open for writing, nor open it for writing while
// it is open: the open fails when anybody writes to it.
ProvenEntry openEntryBelow(const FolderLevels& folder, std::wstring_view relative, EntryKind kind,
                           unsigned long access, bool onlyReaders = false);

// Makes the folder, or finds a folder there (never a link): kMade for either, kNoFolder when a
// folder on the way is missing, kFailed otherwise.
NewEntry makeOrFindFolderBelow(const FolderLevels& folder, std::wstring_view relative);

// Makes a new empty file, or finds a file on disk there (kExists), which is never opened for
// writing: a file there is the user's, whatever it holds. kFailed when anything else stands
// there (a folder, a device, a pipe, a reparse point) or the file is found at another place.
NewEntry makeOrFindFileBelow(const FolderLevels& folder, std::wstring_view relative,
                             EntryTime modified = std::nullopt);

// Opens the folder of that name inside `folder` and makes it `folder`'s next level.
bool descendConfined(FolderLevels& folder, std::wstring_view name);

} // namespace lindquay

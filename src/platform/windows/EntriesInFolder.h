#pragma once

#include "platform/MirrorRoot.h"
#include "platform/windows/ConfinedEntries.h"
#include "platform/windows/FolderLevels.h"

#include <string_view>

// Entries inside an open folder on Windows, by name. Each entry opened is checked to be what
// its path says: no link or other reparse point (a junction, a symbolic link; under Wine a
// link of the Linux side shows as one only by its path, so the path the system resolves must
// also be the folder's path and the name), and a file is a file on disk, not a device or a pipe.
// A name that is no plain name (see isPlainName) fails. A folder with a place name goes the
// confined way (ConfinedEntries), checked by the same rules; one without, the careful way: by
// its checked path, each entry's volume, resolved name and listing looked at.
namespace lindquay {

// Opens the folder of that name inside `folder` and makes it `folder`'s next level; false,
// with `folder` as it was, when it is no folder or is reached through a link.
bool descendInto(FolderLevels& folder, std::wstring_view name);

// Makes a folder of that name inside; true when a folder (never a link to one) is there
// afterwards, also one that was there before.
bool makeFolderIn(const FolderLevels& folder, std::wstring_view name);

// Makes a new folder of that name inside; false when anything stands there already, or when
// the folder made is not found at its place (it goes again, only while empty).
bool makeNewFolderIn(const FolderLevels& folder, std::wstring_view name);

// Makes a new empty file of that name inside, or finds a file on disk there (kExists), which
// is never opened for writing. kFailed when anything else is there or it is reached through a
// link.
NewEntry makeOrFindFileIn(const FolderLevels& folder, std::wstring_view name,
                          EntryTime modified = std::nullopt);

// Opens the folder at a full path for listing and holding, following a link there, never
// letting it be renamed or removed while it is open; invalid when it is no folder.
void* openFolderLevel(const std::wstring& path, bool followLink);

// Removes the entry open through the handle (opened with DELETE access) once every handle to
// it is closed; a folder only while empty. The entry is the one opened, whatever its path has
// become since.
bool removeOpenEntry(void* handle);

} // namespace lindquay

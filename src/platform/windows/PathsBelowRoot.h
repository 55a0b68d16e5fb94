#pragma once

#include "platform/windows/ConfinedEntries.h"
#include "platform/windows/FolderHandle.h"
#include "platform/MirrorRoot.h"

#include <string>
#include <string_view>

// Folder and file operations on paths below a root folder, for the mirror root on Windows. `root`
// is a program path (GB18030, relative paths resolving against the current directory) that may
// itself be reached through a symbolic link: a user may have moved the mirror to another disk.
// Below it nothing goes through a link: a path that meets one, or that would leave the root, fails.
// `path` is a program path that starts with `root` and a separator (backslash or slash); a
// path that does not is refused. Safe to call from any thread.
namespace lindquay {

// The root, opened once (through a link there, if it is one): a worker that makes many entries
// starts each one from the open folder instead of looking the root up again. A root moved
// away meanwhile is still the one that was opened.
class OpenRoot {
public:
    explicit OpenRoot(std::string_view root);

    explicit operator bool() const { return static_cast<bool>(m_folder); }
    const FolderHandle& folder() const { return m_folder; }
    std::string_view path() const { return m_path; }

private:
    std::string m_path;
    FolderHandle m_folder;
};

// Each operation takes the root open, or its path (opened for the one call).

// True when the path names an existing folder below the root, or the root itself. A path that
// ends in a separator never counts.
bool folderExistsBelow(const OpenRoot& root, std::string_view path);
bool folderExistsBelow(std::string_view root, std::string_view path);

// Creates exactly one folder level; a trailing separator is ignored. False when it exists
// already, when its parent is missing, or on any other error.
bool createFolderBelow(const OpenRoot& root, std::string_view path);
bool createFolderBelow(std::string_view root, std::string_view path);

// Removes the folder when it is empty; never anything else.
bool removeEmptyFolderBelow(const OpenRoot& root, std::string_view path);
bool removeEmptyFolderBelow(std::string_view root, std::string_view path);

// Removes the file when it is still a placeholder the mirror made (see MirrorRoot); with
// `lookOnly` only says whether it would.
RemovalOutcome removePlaceholderBelow(const OpenRoot& root, std::string_view path, bool lookOnly);

// Creates every missing folder along the path up to its last separator (so a path ending in a
// separator has its last level made too). True when that folder exists afterwards.
bool makeFoldersBelow(const OpenRoot& root, std::string_view path);
bool makeFoldersBelow(std::string_view root, std::string_view path);

// Makes a new empty file, or finds a file on disk there (kExists), which is never opened for
// writing. kNoFolder when a folder on the way is missing; kFailed for anything else there,
// a link on the way, or a path that names no file.
NewEntry makeOrFindFileBelowRoot(const OpenRoot& root, std::string_view path,
                                 EntryTime modified = std::nullopt);

// Gives the folder at the path (never a link there) the modification time.
bool setFolderTimeBelow(const OpenRoot& root, std::string_view path, std::int64_t seconds);

// The folder at the path, open for making entries inside it by name; none when it is no folder
// below the root.
FolderHandle openFolderBelow(const OpenRoot& root, std::string_view path);
FolderHandle openFolderBelow(std::string_view root, std::string_view path);

} // namespace lindquay

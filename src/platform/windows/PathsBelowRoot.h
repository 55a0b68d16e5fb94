#pragma once

#include "platform/FolderHandle.h"

#include <string>
#include <string_view>

// Folder and file operations on paths below a root folder, for the mirror. `root` is a program
// path (GB18030, relative paths resolving against the current directory) that may itself be
// reached through a symbolic link: a user may have moved the mirror to another disk. Below it
// nothing goes through a link: a path that meets one, or that would leave the root, fails.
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

// True when the path names an existing folder below the root, or the root itself. A path that
// ends in a separator never counts.
bool folderExistsBelow(std::string_view root, std::string_view path);

// Creates exactly one folder level; a trailing separator is ignored. False when it exists
// already, when its parent is missing, or on any other error.
bool createFolderBelow(std::string_view root, std::string_view path);

// Removes the folder when it is empty; never anything else.
bool removeEmptyFolderBelow(std::string_view root, std::string_view path);

// Creates every missing folder along the path up to its last separator (so a path ending in a
// separator has its last level made too). True when that folder exists afterwards.
bool makeFoldersBelow(std::string_view root, std::string_view path);
bool makeFoldersBelow(const OpenRoot& root, std::string_view path);

// Opens or creates the file and sets its length exactly, as createFileWithLengthAt does.
bool createFileWithLengthBelow(std::string_view root, std::string_view path, long long length);
bool createFileWithLengthBelow(const OpenRoot& root, std::string_view path, long long length);

// Cuts the file that stands at the path to 0 bytes, as createFileWithLengthAt would cut it: only
// a regular file with one name, never through a link; creates nothing. True when an empty
// regular file is there afterwards.
bool emptyExistingFileBelow(const OpenRoot& root, std::string_view path);

// The folder at the path, open for making entries inside it by name; none when it is no folder
// below the root.
FolderHandle openFolderBelow(std::string_view root, std::string_view path);

} // namespace lindquay

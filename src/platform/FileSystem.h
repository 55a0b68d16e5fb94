#pragma once

#include <string>
#include <string_view>

// Folder and file primitives over program paths (GB18030, backslash or slash separators),
// relative paths resolving against the current directory. Safe to call from any thread.
namespace lindquay {

// Creates exactly one folder level. False when it exists already, when its parent is missing,
// or on any other error. A trailing separator is ignored.
bool createFolder(std::string_view path);

// True when a regular file (or a link to one) is at the path and can be opened for reading;
// anything else there (a FIFO, a device, a folder) is never opened so as to wait on it.
bool isReadableFile(std::string_view path);

// Copies a regular file, replacing an existing target. False when nothing was copied: the
// source is no regular file, the target is a symbolic link or anything but a regular file, or
// both name one file (which is then left whole).
bool copyFile(std::string_view source, std::string_view target);

} // namespace lindquay

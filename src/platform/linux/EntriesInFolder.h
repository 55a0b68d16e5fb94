#pragma once

#include "platform/linux/FileDescriptor.h"

#include <string>

// Entries inside an open folder on Linux, by host name. The name is never followed where it is
// a symbolic link, and nothing is opened so as to wait on it (a FIFO, a device).
namespace lindquay {

// Opens the folder of that name inside `folder` as an O_PATH descriptor; none when it is no
// folder or is a link.
FileDescriptor openFolderIn(int folder, const std::string& name);

// Makes a folder of that name inside; true when a folder (never a link to one) is there
// afterwards, also one that was there before.
bool makeFolderIn(int folder, const std::string& name);

// Opens or creates the file and sets its length exactly, as createFileWithLengthAt says.
bool createFileWithLengthIn(int folder, const std::string& name, long long length);

} // namespace lindquay

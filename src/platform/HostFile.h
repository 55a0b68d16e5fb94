#pragma once

#include <cstdio>
#include <string>

namespace lindquay {

// Opens a regular file at a host path (UTF-8) for reading in binary mode; a link there is not
// followed. Null with errno set when it can't: ENOENT when nothing is there, EINVAL for
// anything but a regular file (a link, a folder; a FIFO or a device is never opened so as to
// wait on it).
std::FILE* openHostFileForReading(const std::string& hostPath);

} // namespace lindquay

#pragma once

#include <cstdio>
#include <string>

// What the command checks on the host before it opens anything: that the database is a file it
// can open without waiting (a FIFO would block the open), and that the output names no device,
// folder, read-only file or the database itself, which a new file renamed over it would
// replace. Each host has its own implementation.
namespace lindquay {

// Why the database's host path (UTF-8) can't be read as a file: no such file, or something
// other than a regular file (a link to one counts as one). Empty when it can.
std::string databaseFileProblem(const std::string& hostPath);

// Why the output's host path can't take the list: what it names (through symbolic links) is
// something other than a regular file, a file this user may not write, or the database itself.
// Empty when it can, also when nothing stands there yet.
std::string outputFileProblem(const std::string& hostPath, const std::string& databaseHostPath);

// The path the list is written to for the output's host path: where a chain of symbolic links
// there ends, so that the list replaces the file a link names and the link stays.
std::string outputTarget(const std::string& hostPath);

// Gives the new file `replacement` the permissions of the file at `earlierHostPath`, if one
// stands there. Empty, or why they could not be given.
std::string givePermissionsOf(const std::string& earlierHostPath, std::FILE* replacement);

} // namespace lindquay

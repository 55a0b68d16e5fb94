#pragma once

#include <string>

// What the command checks on the host before it opens anything: that the database is a file it
// can open without waiting (a FIFO would block the open), and that the output names no device,
// folder or the database itself, which a new file renamed over it would replace. Each host has
// its own implementation.
namespace lindquay {

// Why the database's host path (UTF-8) can't be read as a file: no such file, or something
// other than a regular file (a link to one counts as one). Empty when it can.
std::string databaseFileProblem(const std::string& hostPath);

// Why the output's host path can't take the list: something other than a regular file or a
// symbolic link stands there, or it is the database itself. Empty when it can.
std::string outputFileProblem(const std::string& hostPath, const std::string& databaseHostPath);

} // namespace lindquay

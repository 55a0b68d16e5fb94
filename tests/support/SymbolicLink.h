#pragma once

#include <filesystem>

namespace lindquay::test {

// Makes a symbolic link at `link` that points to `target`; false when none could be made. Under
// Wine the link is one of the Linux side, the kind a Wine user meets (Wine makes no Windows
// links), made by the Linux `ln`, which Wine starts like any program.
bool makeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link);

// Makes a FIFO (a named pipe of the Linux side) at the path; false when none could be made.
// Under Wine it is made by the Linux `mkfifo`.
bool makeFifo(const std::filesystem::path& path);

// Removes the folder with everything in it, never going through a link: under Wine a link of
// the Linux side shows as the folder or file it points to, and removing through it would empty
// or remove that (the standard library does). Under Wine the Linux `rm` removes the folder;
// true when it is gone.
bool removeFolderWithoutFollowingLinks(const std::filesystem::path& folder);

} // namespace lindquay::test

#pragma once

#include <cstdint>
#include <string>

namespace lindquay {

// Opens `path` relative to the open folder `root` the way the kernel confines it in one call
// (openat2): never through a link, never above `root`. Answers the descriptor, or minus the
// error: -ENOSYS where the kernel can't confine (before Linux 5.6, or a sandbox that refuses
// the call), which is remembered so that later calls do not ask again.
int openBelow(int root, const std::string& path, std::uint64_t flags, std::uint64_t mode = 0);

// False once the kernel has refused confined opens.
bool confinedOpensWork();

// The flags of a new file made empty: never through a link, never waiting on whatever stands
// at the place, and failing when anything does.
inline constexpr int kNewFileFlags = 01 /* O_WRONLY */ | 0100 /* O_CREAT */ | 0200 /* O_EXCL */ |
                                     0400 /* O_NOCTTY */ | 04000 /* O_NONBLOCK */ |
                                     0400000 /* O_NOFOLLOW */;

} // namespace lindquay

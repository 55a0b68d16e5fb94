#pragma once

#include "mirror/Manifest.h"
#include "platform/MirrorRoot.h"

#include <functional>
#include <string>
#include <string_view>

namespace lindquay {

// What a sweep did (or, only looking, would do).
struct SweepTally {
    long long removed = 0;
    long long kept = 0; // stale, but no longer what the mirror made: the user's now
    // The stale entries kept, to be looked at again by a later sweep.
    std::vector<std::uint64_t> keptEntries;
};

// Removes from the mirror every entry whose hash is in `stale` while it is still what the
// mirror made (MirrorRoot::removePlaceholder, removeEmptyFolder): files first, then each folder
// once what it held is gone, deepest first. Nothing else is touched: an entry no run recorded,
// a link, anything with content. The mirror is walked from `hostRoot` (the root's host path)
// without following links; `removed` hears the program path below the root of each entry
// removed. With `lookOnly` nothing changes, and `removed` hears what would go.
// `stopRequested`, when given, is asked before each folder: true ends the sweep there.
SweepTally sweepStale(MirrorRoot& root, const std::string& hostRoot, const Manifest& stale,
                      bool lookOnly, const std::function<void(std::string_view)>& removed,
                      const std::function<bool()>& stopRequested = {});

} // namespace lindquay

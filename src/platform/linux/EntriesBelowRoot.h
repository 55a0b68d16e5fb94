#pragma once

#include "platform/MirrorRoot.h"

#include <string>

// The mirror's entries below an open root, one at a time, each resolved from the root by the
// kernel in the call that makes it (see MirrorRoot.h). Paths are host paths relative to the
// root as hostEntryPath gives them. Safe on any thread.
namespace lindquay {

// Where a call gives back the folder descriptors it opened along the way: handed to a batch
// that closes them with its next system call, instead of one close call each.
class DescriptorReturn {
public:
    virtual void giveBack(int descriptor) = 0;

protected:
    ~DescriptorReturn() = default;
};

// Makes every missing folder of the path (the root itself, for the empty path, is there).
// `probablyThere` says the folder is likely there already (the last folder asked was), so it
// is looked for first, which on a finished mirror costs fewer calls than trying to make it.
// The descriptors opened on the way go to `giveBack` where one is given, else are closed.
EntryOutcome makeFoldersBelow(int root, const std::string& path, bool probablyThere,
                              DescriptorReturn* giveBack = nullptr);

// Makes a new empty file, with its missing folders; `path` names an entry.
// With a time, the file made gets it through the create's descriptor.
EntryOutcome makeFileBelow(int root, const std::string& path, EntryTime modified = std::nullopt);

// Whether a regular file stands at `path` below `folder`, where a create found the place taken:
// only looked at, never opened. The create resolved the path without links.
bool regularFileAt(int folder, const std::string& path);

// The outcome for a file whose confined create failed with `error`: an existing regular file
// is kExisted, a missing folder is made and the file tried once more.
EntryOutcome afterFailedCreate(int root, const std::string& path, int error,
                               EntryTime modified = std::nullopt);

} // namespace lindquay

#pragma once

#include "platform/MirrorRoot.h"

namespace lindquay {

// Gives the open entry (open with FILE_WRITE_ATTRIBUTES) the modification time, when there is
// one; its other times stay. False when the system refuses.
bool setModifiedTime(void* handle, EntryTime modified);

} // namespace lindquay

#pragma once

#include "platform/UniqueResource.h"

#include <windows.h>

namespace lindquay {

struct OwnedHandleTraits {
    using Value = HANDLE;
    static HANDLE none() { return INVALID_HANDLE_VALUE; }
    static bool holds(HANDLE handle) { return handle != INVALID_HANDLE_VALUE; }
    static void giveBack(HANDLE handle) { CloseHandle(handle); }
};

// A handle of the system, closed when it goes. Holds none when invalid.
using OwnedHandle = UniqueResource<OwnedHandleTraits>;

} // namespace lindquay

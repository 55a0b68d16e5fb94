#pragma once

#include "platform/UniqueResource.h"

#include <unistd.h>

namespace lindquay {

struct FileDescriptorTraits {
    using Value = int;
    static int none() { return -1; }
    static bool holds(int descriptor) { return descriptor >= 0; }
    static void giveBack(int descriptor) { close(descriptor); }
};

// Owns a file descriptor and closes it when it goes out of scope; -1 holds none.
using FileDescriptor = UniqueResource<FileDescriptorTraits>;

} // namespace lindquay

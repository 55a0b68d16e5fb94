#include "platform/FolderRollBack.h"

namespace lindquay {
namespace {

// MinGW's pthreads set a new read-write lock up only when it is first taken, and two threads
// that first take it at the same moment can both get it. Taken once while it is made (the
// making of a static is guarded), it is set up before any other thread can reach it.
struct ReadyLock {
    ReadyLock() {
        lock.lock();
        lock.unlock();
    }
    std::shared_mutex lock;
};

} // namespace

std::shared_mutex& folderRollBackLock() {
    static ReadyLock ready;
    return ready.lock;
}

} // namespace lindquay

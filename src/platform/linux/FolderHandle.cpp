/*
 * Deleting the state closes its folder descriptor with it.
 */
#include "platform/linux/FolderHandle.h"

namespace lindquay {

void FolderHandle::StateDeleter::operator()(State* state) const {
    delete state;
}

} // namespace lindquay

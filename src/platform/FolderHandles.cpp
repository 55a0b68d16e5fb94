#include "platform/FolderHandles.h"

namespace lindquay {

// Linux holds no folder (see the header): every entry goes by its path below the root.
FolderHandles::FolderHandles(std::string root, std::size_t capacity)
    : m_root(std::move(root)), m_capacity(capacity) {}

FolderHandles::~FolderHandles() = default;

const FolderHandle* FolderHandles::find(std::string_view) {
    return nullptr;
}

void FolderHandles::hold(std::string, const FolderHandle*, const std::string&) {}

} // namespace lindquay

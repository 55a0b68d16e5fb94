#include "platform/PathsBelowRoot.h"

// The operations by the root's path open it for the one call; each host implements the rest.
namespace lindquay {

bool makeFoldersBelow(std::string_view root, std::string_view path) {
    return makeFoldersBelow(OpenRoot(root), path);
}

bool createFileWithLengthBelow(std::string_view root, std::string_view path, long long length) {
    return createFileWithLengthBelow(OpenRoot(root), path, length);
}

} // namespace lindquay

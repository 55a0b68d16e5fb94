#include "platform/windows/PathsBelowRoot.h"

// The operations by the root's path open it for the one call.
namespace lindquay {

bool folderExistsBelow(std::string_view root, std::string_view path) {
    return folderExistsBelow(OpenRoot(root), path);
}

bool createFolderBelow(std::string_view root, std::string_view path) {
    return createFolderBelow(OpenRoot(root), path);
}

bool removeEmptyFolderBelow(std::string_view root, std::string_view path) {
    return removeEmptyFolderBelow(OpenRoot(root), path);
}

bool makeFoldersBelow(std::string_view root, std::string_view path) {
    return makeFoldersBelow(OpenRoot(root), path);
}

FolderHandle openFolderBelow(std::string_view root, std::string_view path) {
    return openFolderBelow(OpenRoot(root), path);
}

} // namespace lindquay

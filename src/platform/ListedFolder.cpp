/*
 * The Linux side of ListedFolder: each folder is an open descriptor, its subfolders are opened
 * relative to it, and its entries are read through a duplicate descriptor.
 */
#include "platform/ListedFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lindquay {

// O_DIRECTORY makes the open fail on anything but a folder; a link is followed here.
ListedFolder::ListedFolder(const std::string& hostFolder)
    : m_folder(open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

ListedFolder::operator bool() const {
    return static_cast<bool>(m_folder);
}

ListedFolder ListedFolder::child(const std::string& name) const {
    ListedFolder child;
    // O_NOFOLLOW makes a link at the name fail, so the child is empty rather than a way out of the
    // tree.
    child.m_folder.reset(
        openat(m_folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return child;
}

void ListedFolder::read(std::vector<std::string>& files, std::vector<std::string>& folders) const {
    // closedir closes the descriptor fdopendir was given, so a duplicate is used and the held one
    // stays open.
    const int listing = dup(m_folder.get());
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        // The duplicate belongs to no DIR yet, so it is closed here.
        if (listing >= 0) {
            close(listing);
        }
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems report no type; fstatat without following links then decides, so a
        // link counts as a file.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isFolder = fstatat(m_folder.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(status.st_mode);
        }
        (isFolder ? folders : files).emplace_back(name);
    }
    closedir(entries);
}

} // namespace lindquay

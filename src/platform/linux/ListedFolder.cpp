/*
 * Holds a folder open for reading and lists its entries, split into files and folders. A child is
 * opened by name inside its parent without following a link. A listing whose folder couldn't be
 * opened has no state, and reading it gives nothing.
 */
#include "platform/ListedFolder.h"

#include "platform/linux/FileDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lindquay {

struct ListedFolder::State {
    FileDescriptor folder; // open for reading, never -1
};

void ListedFolder::StateDeleter::operator()(State* state) const {
    delete state;
}

ListedFolder::ListedFolder(const std::string& hostFolder) {
    FileDescriptor folder(open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) {
        m_state.reset(new State{std::move(folder)});
    }
}

ListedFolder ListedFolder::child(const std::string& name) const {
    ListedFolder child;
    FileDescriptor folder(m_state ? openat(m_state->folder.get(), name.c_str(),
                                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                  : -1);
    if (folder) {
        child.m_state.reset(new State{std::move(folder)});
    }
    return child;
}

void ListedFolder::read(std::vector<std::string>& files, std::vector<std::string>& folders) const {
    if (!m_state) {
        return;
    }
    const int descriptor = m_state->folder.get();
    // The listing goes through a duplicate because closedir closes the descriptor that fdopendir
    // took, while the held one must stay open for children and for fstatat below.
    const int listing = dup(descriptor);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (entries == nullptr) {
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
        // Where the file system gives no type, the entry is looked at without following links, so
        // a link to a folder lands among the files, as DT_LNK does.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isFolder = fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(status.st_mode);
        }
        (isFolder ? folders : files).emplace_back(name);
    }
    closedir(entries);
}

} // namespace lindquay

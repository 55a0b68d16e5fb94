#pragma once

#include <string>
#include <vector>

#ifndef _WIN32
#include "platform/FileDescriptor.h"
#endif

namespace lindquay {

// One folder of a tree being listed, with its subfolders opened from it by name. Below the
// folder first opened nothing is gone through a link: links are listed among the files.
class ListedFolder {
public:
    // The folder at a host path; a link there is followed (it is what the user named). Empty
    // when it is no folder.
    explicit ListedFolder(const std::string& hostFolder);

    explicit operator bool() const;
    // The subfolder of that host name, never a link; empty when it is none.
    ListedFolder child(const std::string& name) const;
    // The host names of its entries, "." and ".." left out: its folders, and everything else
    // (links included) as files.
    void read(std::vector<std::string>& files, std::vector<std::string>& folders) const;

private:
    ListedFolder() = default;

#ifdef _WIN32
    std::wstring m_path; // "\\?\" form, empty for none
#else
    FileDescriptor m_folder;
#endif
};

} // namespace lindquay

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lindquay {

// One folder of a tree being listed, with its subfolders opened from it by name. Below the
// folder first opened nothing is gone through a link: links are listed among the files (on
// Windows, every reparse point: junctions, symbolic links, and under Wine the links of the
// Linux side). What it holds is the host's: an open descriptor of the folder on Linux, its
// checked path on Windows.
class ListedFolder {
public:
    // The folder at a host path; a link there is followed (it is what the user named). Empty
    // when it is no folder.
    explicit ListedFolder(const std::string& hostFolder);

    explicit operator bool() const { return m_state != nullptr; }
    // The subfolder of that host name, never a link; empty when it is none.
    ListedFolder child(const std::string& name) const;
    // The host names of its entries, "." and ".." left out: its folders, and everything else
    // (links included) as files.
    void read(std::vector<std::string>& files, std::vector<std::string>& folders) const;

private:
    // The host's: defined in its folder, as is how it goes.
    struct State;
    struct StateDeleter {
        void operator()(State* state) const;
    };

    ListedFolder() = default;

    std::unique_ptr<State, StateDeleter> m_state; // null for none
};

} // namespace lindquay

#pragma once

#include "platform/MirrorRoot.h"

#include <optional>
#include <string>

namespace lindquay {

// One row of the cache as the mirror takes it, in program texts.
struct MirrorRow {
    std::string parentPath; // parent_path
    std::string name;       // server_filename
    bool isFolder = false;
    // The time a file made for the row gets (server_mtime); none leaves the system's own.
    EntryTime modified;
    // False when a text of the row could not be read from the database: where such a row
    // belongs, and even what it is, is unknown.
    bool readable = true;
};

// Where the mirror reads its rows: the file list of the window, or the cache itself. The rows
// may change while the mirror runs (the list is reloaded): each row is read whole, at one
// moment.
class MirrorRows {
public:
    virtual ~MirrorRows() = default;
    virtual int count() const = 0;
    // The row at the index (from 0); nothing when there is no such row now.
    virtual std::optional<MirrorRow> row(int index) const = 0;
};

} // namespace lindquay

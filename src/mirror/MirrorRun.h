#pragma once

#include "platform/MirrorRoot.h"

#include <string_view>

namespace lindquay {

class MirrorRows;

// What a run makes: every folder and a placeholder for every file, or only the placeholders
// with the folders they need.
enum class MirrorScope { kFoldersAndFiles, kFilesOnly };

// Hears how a run goes.
class MirrorProgress {
public:
    virtual ~MirrorProgress() = default;
    // Before the work of the row numbered `number` (from 1).
    virtual void atRow(int number) = 0;
    // The outcome of a row that names an entry, or kNoEntry for one that names none; in the
    // order the entries are done, which for files made in batches is not quite the rows' order.
    virtual void rowDone(int number, EntryOutcome outcome) {
        (void)number;
        (void)outcome;
    }
    // Asked before each row: true ends the run there, once the files under way are made.
    virtual bool stopRequested() { return false; }
};

// Makes the mirror of the rows below the root `rootPath` (a program path; see MirrorRoot),
// row after row, and answers how many rows that exist were not made: a folder or file that
// can't be made (a name too long, a full disk, a link or something else at its place), a row
// whose path would leave the root, a row that names no entry (its name empty, "." or ".."), a
// row that could not be read. A row the list no longer holds is neither made nor counted.
// An entry already there of the kind asked is left exactly as it is and counts as made.
int buildMirror(std::string_view rootPath, MirrorScope scope, const MirrorRows& rows,
                MirrorProgress& progress);

} // namespace lindquay

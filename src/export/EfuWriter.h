#pragma once

#include "export/MirrorLocation.h"
#include "export/RowWriter.h"

namespace lindquay {

// The file list that desktop search tools load in place of a crawl: UTF-8 CSV with the columns
// Filename, Size, Date Modified, Date Created, Attributes. Filename is the entry's path in the
// mirror, so that a result opens its placeholder; Size is file_size in bytes; both dates are
// server_mtime as a Windows file time (empty when there is none); Attributes is 16 (a folder)
// for a folder's row and 0 for a file's. A row whose path would leave the mirror is left out.
class EfuWriter : public RowWriter {
public:
    explicit EfuWriter(MirrorLocation mirror);

    void writeHeader(std::string& out) override;
    Written writeRow(const CacheRow& row, std::string& out) override;

private:
    MirrorLocation m_mirror;
    std::string m_path;
};

} // namespace lindquay

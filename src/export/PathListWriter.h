#pragma once

#include "export/MirrorLocation.h"
#include "export/RowWriter.h"

#include <string_view>

namespace lindquay {

// One path in the mirror a line, ended as the host ends a text's lines. A row whose path would
// leave the mirror, or holds a line break (which would make it two lines), is left out.
class PathListWriter : public RowWriter {
public:
    PathListWriter(MirrorLocation mirror, std::string_view lineEnd);

    void writeHeader(std::string& out) override;
    Written writeRow(const CacheRow& row, std::string& out) override;

private:
    MirrorLocation m_mirror;
    std::string_view m_lineEnd;
};

} // namespace lindquay

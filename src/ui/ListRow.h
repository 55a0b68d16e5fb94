#pragma once

#include <array>
#include <string>

namespace lindquay {

// A row of the file list, in program texts. The views show its first kListColumnCount cells,
// the columns: row number (from 1), parent_path, server_filename, file_size. A row appended with
// an empty number cell is numbered by its place (index plus one) in the list it lands in. The cell after
// them is hidden: the row's isdir ("0", "1" or empty), which tells the mirror a folder from an
// empty file (isFolderEntry in db/CacheRules.h).
inline constexpr int kListColumnCount = 4;
inline constexpr int kIsDirCell = 4;
inline constexpr int kListCellCount = 5;
using ListRow = std::array<std::string, kListCellCount>;

} // namespace lindquay

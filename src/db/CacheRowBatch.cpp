#include "db/CacheRowBatch.h"

#include "text/Encoding.h"

#include <algorithm>

namespace lindquay {
namespace {

// The cells of a batch in the order the list keeps them after the row number.
constexpr int kCellColumns[CacheRowBatch::kCellsPerRow] = {1, 2, 3, kIsDirCell};

std::string markedText(std::string_view utf8) {
    // A zero byte can't stand in a program text (the list keeps texts zero-terminated), and
    // cutting there would make another, valid name: it is unreadable too.
    std::string text = utf8ToGb18030Marked(utf8);
    std::replace(text.begin(), text.end(), '\0', kUnreadableByte);
    return text;
}

} // namespace

void CacheRowBatch::clear() {
    m_bytes.clear();
    m_cellEnds.clear();
}

void CacheRowBatch::addCell(std::string_view utf8) {
    m_bytes.append(utf8);
    m_cellEnds.push_back(m_bytes.size());
}

std::string_view CacheRowBatch::cell(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : m_cellEnds[index - 1];
    return std::string_view(m_bytes).substr(begin, m_cellEnds[index] - begin);
}

std::vector<ListRow> CacheRowBatch::listRows() const {
    std::vector<ListRow> rows(rowCount());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t cellOfRow = 0; cellOfRow < kCellsPerRow; ++cellOfRow) {
            const std::string_view utf8 = cell(row * kCellsPerRow + cellOfRow);
            if (!utf8.empty()) {
                rows[row][static_cast<std::size_t>(kCellColumns[cellOfRow])] = markedText(utf8);
            }
        }
    }
    return rows;
}

} // namespace lindquay

#include "db/CacheRowBatch.h"

#include "text/Encoding.h"

#include <charconv>
#include <iterator>

namespace lindquay {
namespace {

constexpr std::size_t kKeptRoom = 1 << 16;

// The cells of a batch in the order the list keeps them after the row number.
constexpr int kCellColumns[CacheRowBatch::kCellsPerRow] = {1, 2, 3, kIsDirCell};

} // namespace

void CacheRowBatch::clear() {
    m_bytes.clear();
    m_cellEnds.clear();
}

void CacheRowBatch::addCell(std::string_view utf8) {
    m_bytes.append(utf8);
    m_cellEnds.push_back(m_bytes.size());
}

void CacheRowBatch::addNumber(std::int64_t number) {
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    addCell(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

std::string_view CacheRowBatch::cell(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : m_cellEnds[index - 1];
    return std::string_view(m_bytes).substr(begin, m_cellEnds[index] - begin);
}

void CacheRowBatch::toListRows(std::vector<ListRow>& rows) const {
    rows.resize(rowCount());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t cellOfRow = 0; cellOfRow < kCellsPerRow; ++cellOfRow) {
            const std::string_view utf8 = cell(row * kCellsPerRow + cellOfRow);
            std::string& text = rows[row][static_cast<std::size_t>(kCellColumns[cellOfRow])];
            // The room of a rare long text is not kept for the rows that follow.
            if (text.capacity() > kKeptRoom && utf8.size() * 2 <= kKeptRoom) {
                std::string().swap(text);
            }
            utf8ToGb18030Marked(utf8, text);
        }
    }
}

} // namespace lindquay

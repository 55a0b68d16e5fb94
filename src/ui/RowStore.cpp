#include "ui/RowStore.h"

#include "ui/InternedTexts.h"
#include "ui/TextArena.h"

#include <charconv>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace lindquay {
namespace {

constexpr std::size_t kFreeAloneFrom = 10000;
constexpr int kNumberColumn = 0;
constexpr int kParentColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kSizeColumn = 3;

// A row's hidden isdir cell as the store keeps it: only "0" and "1" mean anything to the
// folder rule, so every other text is kept as the empty one, in two bits of the row's record.
enum class IsDirMark : std::uint32_t { kNone, kFile, kFolder };

IsDirMark isDirMarkOf(std::string_view cell) {
    if (cell == "0") {
        return IsDirMark::kFile;
    }
    if (cell == "1") {
        return IsDirMark::kFolder;
    }
    return IsDirMark::kNone;
}

std::string isDirText(IsDirMark mark) {
    switch (mark) {
    case IsDirMark::kFile:
        return "0";
    case IsDirMark::kFolder:
        return "1";
    default:
        return {};
    }
}

// The row number the file list gives a row: its index plus one.
bool isRowNumber(std::string_view text, std::size_t index) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), index + 1).ptr;
    return text == std::string_view(digits, static_cast<std::size_t>(end - digits));
}

} // namespace

struct RowStore::Rows {
    // A row: its parent path's id and its isdir mark in one word, and its name followed by its
    // size in the arena. The arena fills long before a billion different parent paths (no more
    // than 255 of them are one byte long), so the id's 30 bits are never short; should one be,
    // the append ends there as it does when the arena is full.
    static constexpr unsigned kParentBits = 30;
    static constexpr InternedTexts::Id kLargestParent = (InternedTexts::Id{1} << kParentBits) - 1;
    struct Record {
        InternedTexts::Id parent : kParentBits;
        std::underlying_type_t<IsDirMark> isDir : 2;
        TextArena::Ref nameAndSize;
    };
    static_assert(sizeof(Record) == 8, "ten million rows take 80 MB of records, no more");

    explicit Rows(std::size_t textCapacity) : texts(textCapacity) {}

    TextArena texts;
    InternedTexts parents{texts};
    std::deque<Record> records;
    // Cells that differ from what the row's record gives: written later, or a row number
    // that is not the index plus one. Rare.
    std::map<std::pair<std::size_t, int>, std::string> written;

    std::string cell(std::size_t row, int column) const {
        if (!written.empty()) {
            const auto found = written.find({row, column});
            if (found != written.end()) {
                return found->second;
            }
        }
        const Record& record = records[row];
        switch (column) {
        case kNumberColumn:
            return std::to_string(row + 1);
        case kParentColumn:
            return parents.text(record.parent);
        case kNameColumn:
            return texts.at(record.nameAndSize);
        case kSizeColumn:
            return TextArena::next(texts.at(record.nameAndSize));
        case kIsDirCell:
            return isDirText(static_cast<IsDirMark>(record.isDir));
        default:
            return {};
        }
    }
};

RowStore::RowStore(std::size_t textCapacity)
    : m_textCapacity(textCapacity), m_rows(std::make_unique<Rows>(textCapacity)) {
    // MinGW's pthreads set a read-write lock up only when it is first taken, and two threads
    // that first take it at the same moment can both get it: taken here, before any other
    // thread can see the store, it is set up.
    m_mutex.lock();
    m_mutex.unlock();
}

RowStore::~RowStore() = default;

int RowStore::rowCount() const {
    std::shared_lock lock(m_mutex);
    return static_cast<int>(m_rows->records.size());
}

std::string RowStore::cellText(int row, int column) const {
    std::shared_lock lock(m_mutex);
    if (row < 0 || column < 0 || column >= kListCellCount ||
        static_cast<std::size_t>(row) >= m_rows->records.size()) {
        return {};
    }
    return m_rows->cell(static_cast<std::size_t>(row), column);
}

ListRow RowStore::row(int row) const {
    ListRow cells;
    std::shared_lock lock(m_mutex);
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows->records.size()) {
        return cells;
    }
    for (int column = 0; column < kListCellCount; ++column) {
        cells[static_cast<std::size_t>(column)] =
            m_rows->cell(static_cast<std::size_t>(row), column);
    }
    return cells;
}

void RowStore::clear() {
    auto fresh = std::make_unique<Rows>(m_textCapacity);
    {
        std::unique_lock lock(m_mutex);
        m_rows.swap(fresh);
    }
    // Freeing ten million rows takes a while: a thread of its own does that. If no thread can
    // start, it happens here.
    if (fresh->records.size() >= kFreeAloneFrom) {
        try {
            std::thread([old = std::move(fresh)] {}).detach();
        } catch (const std::system_error&) {
        }
    }
}

int RowStore::append(std::span<const ListRow> rows) {
    std::unique_lock lock(m_mutex);
    Rows& store = *m_rows;
    const std::size_t first = store.records.size();
    std::size_t taken = 0;
    for (; taken < rows.size(); ++taken) {
        const ListRow& row = rows[taken];
        const std::optional<InternedTexts::Id> parent = store.parents.intern(row[kParentColumn]);
        const std::optional<TextArena::Ref> nameAndSize =
            parent && *parent <= Rows::kLargestParent
                ? store.texts.add(row[kNameColumn], row[kSizeColumn], true)
                : std::nullopt;
        if (!nameAndSize) {
            break;
        }
        const IsDirMark isDir = isDirMarkOf(std::string_view(row[kIsDirCell].c_str()));
        store.records.push_back(
            {*parent, static_cast<std::underlying_type_t<IsDirMark>>(isDir), *nameAndSize});
        const std::string& number = row[kNumberColumn];
        if (!number.empty() && !isRowNumber(std::string_view(number.c_str()), first + taken)) {
            store.written[{first + taken, kNumberColumn}] = number.c_str();
        }
    }
    return static_cast<int>(taken);
}

bool RowStore::setCellText(int row, int column, std::string_view text) {
    std::unique_lock lock(m_mutex);
    if (row < 0 || column < 0 || column >= kListColumnCount ||
        static_cast<std::size_t>(row) >= m_rows->records.size()) {
        return false;
    }
    m_rows->written[{static_cast<std::size_t>(row), column}] =
        std::string(text.substr(0, std::min(text.find('\0'), text.size())));
    return true;
}

std::size_t RowStore::bytesHeld() const {
    std::shared_lock lock(m_mutex);
    return m_rows->texts.bytesHeld() + m_rows->parents.bytesHeld() +
           m_rows->records.size() * sizeof(Rows::Record);
}

} // namespace lindquay

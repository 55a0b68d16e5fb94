#include "mirror/command/CacheMirrorRows.h"

#include "mirror/EntryHash.h"
#include "mirror/MirrorPath.h"
#include "text/Encoding.h"

#include <charconv>

namespace lindquay {
namespace {

// A time in whole seconds: an integer, or a text or real that holds one.
EntryTime secondsOf(const CacheCell& cell) {
    if (cell.type == CacheCell::Type::kInteger) {
        return cell.integer;
    }
    std::int64_t seconds = 0;
    const char* end = cell.text.data() + cell.text.size();
    const auto [stop, error] = std::from_chars(cell.text.data(), end, seconds);
    if (cell.type == CacheCell::Type::kNull || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return seconds;
}

std::string programText(const CacheCell& cell) {
    return cell.type == CacheCell::Type::kNull ? std::string() : utf8ToGb18030Marked(cell.text);
}

} // namespace

CacheMirrorRows::CacheMirrorRows(CacheRows& rows, int count, bool dates)
    : m_rows(rows), m_count(count), m_dates(dates) {}

std::optional<MirrorRow> CacheMirrorRows::row(int index) const {
    if (index != m_next || index >= m_count || m_readFailed) {
        return std::nullopt;
    }
    const CacheRows::Step step = m_rows.next();
    if (step != CacheRows::Step::kRow) {
        m_readFailed = step == CacheRows::Step::kFailed;
        return std::nullopt;
    }
    ++m_next;
    const CacheRow& cells = m_rows.row();
    MirrorRow row;
    row.parentPath = programText(cells.parentPath);
    row.name = programText(cells.name);
    // As in the list: the size matters only where isdir does not say what the row is.
    const bool kindKnown = cells.isDir.text == "0" || cells.isDir.text == "1";
    row.readable = !hasUnreadablePart(row.parentPath) && !hasUnreadablePart(row.name) &&
                   (kindKnown || !hasUnreadablePart(programText(cells.size)));
    row.isFolder = isFolderRow(cells);
    if (m_dates) {
        row.modified = secondsOf(cells.modified);
    }
    if (row.readable) {
        if (const std::optional<std::string> entry = mirrorEntryBelow(row.parentPath, row.name)) {
            // Hashed in UTF-8, the form the names have on disk, from the row's own cells: the
            // parent path runs into the name, as the entry's path does.
            m_utf8Path.assign(cells.parentPath.text).append(cells.name.text);
            m_entryHashes[index + 1] = entryHash(m_utf8Path);
            if (row.isFolder && row.modified) {
                m_folderTimes.push_back({*entry, *row.modified});
            }
        }
    }
    return row;
}

std::uint64_t CacheMirrorRows::takeEntryHash(int number) {
    const auto found = m_entryHashes.find(number);
    if (found == m_entryHashes.end()) {
        return 0;
    }
    const std::uint64_t hash = found->second;
    m_entryHashes.erase(found);
    return hash;
}

} // namespace lindquay

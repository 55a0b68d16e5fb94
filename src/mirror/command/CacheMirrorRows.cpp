#include "mirror/command/CacheMirrorRows.h"

#include "mirror/EntryHash.h"
#include "mirror/Manifest.h"
#include "mirror/MirrorPath.h"
#include "text/Encoding.h"

#include <algorithm>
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

// As the list reads a cell.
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
            m_entryHashes[index + 1] = hashNotingFoldersOnTheWay(m_utf8Path);
            if (row.isFolder && row.modified) {
                m_folderTimes.push_back({*entry, *row.modified});
            }
        }
    }
    return row;
}

std::uint64_t CacheMirrorRows::hashNotingFoldersOnTheWay(std::string_view utf8Path) const {
    // The folders are the path's names but the last; a folder the row before had at the same
    // depth is noted already. The entry's hash goes on from the last folder's.
    const std::size_t end = utf8Path.find_last_not_of("\\/");
    const std::size_t lastCut =
        end == std::string_view::npos ? 0 : utf8Path.find_last_of("\\/", end);
    if (end == std::string_view::npos || lastCut == std::string_view::npos) {
        m_wayOfLastRow.clear();
        return entryHash(utf8Path);
    }
    const std::string_view folders = utf8Path.substr(0, lastCut);
    EntryHasher hasher;
    std::size_t depth = 0;
    std::size_t at = 0;
    while (at <= folders.size()) {
        const std::size_t cut = std::min(folders.find_first_of("\\/", at), folders.size());
        const std::string_view name = folders.substr(at, cut - at);
        at = cut + 1;
        if (name.empty() || name == ".") {
            continue;
        }
        hasher = hasher.withName(name);
        const std::uint64_t folder = hasher.hash();
        if (depth < m_wayOfLastRow.size() && m_wayOfLastRow[depth] == folder) {
            ++depth;
            continue;
        }
        m_wayOfLastRow.resize(depth);
        m_wayOfLastRow.push_back(folder);
        m_foldersOnTheWay.push_back(folder);
        ++depth;
    }
    m_wayOfLastRow.resize(depth);
    return hasher.withPath(utf8Path.substr(lastCut + 1)).hash();
}

std::vector<std::uint64_t> CacheMirrorRows::takeFoldersOnTheWay() {
    sortAndDeduplicate(m_foldersOnTheWay);
    return std::move(m_foldersOnTheWay);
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

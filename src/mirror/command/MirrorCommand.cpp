#include "mirror/command/MirrorCommand.h"

#include "db/CacheRules.h"
#include "export/CacheRows.h"
#include "mirror/Manifest.h"
#include "mirror/MirrorPath.h"
#include "mirror/MirrorRun.h"
#include "mirror/StaleSweep.h"
#include "mirror/command/CacheMirrorRows.h"
#include "mirror/command/MirrorCommandLine.h"
#include "mirror/command/RunProgress.h"
#include "platform/FileSystem.h"
#include "platform/HostPath.h"
#include "platform/RunLock.h"
#include "text/DoubleByteText.h"
#include "text/Encoding.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>

namespace lindquay {
namespace {

// The files beside the program that belong to the mirror, as program texts.
struct MirrorPlaces {
    std::string root;     // 网盘本地镜像
    std::string manifest; // the record of what the runs made
    std::string lock;     // held while a run works on the mirror
};

MirrorPlaces placesBeside(const std::string& runDirectory) {
    const std::string root = runDirectory + "\\" + mirrorFolderName();
    return {root, root + ".manifest", root + ".lock"};
}

std::filesystem::path pathOfUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// What a run would find at an entry below the root, looked at level by level without following
// a link, as the run goes.
enum class Found { kNothing, kEntryOfTheKind, kSomethingElse };

Found lookBelow(const std::string& hostRoot, std::string_view hostBelow, bool folder) {
    std::filesystem::path at = pathOfUtf8(hostRoot);
    std::size_t start = 0;
    while (start <= hostBelow.size()) {
        const std::size_t end =
            std::min(hostBelow.find_first_of(kHostSeparators, start), hostBelow.size());
        const std::string_view name = hostBelow.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") {
            continue;
        }
        at /= pathOfUtf8(name);
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(at, error);
        const bool last = hostBelow.find_first_not_of(kHostSeparators, start) == std::string::npos;
        if (!std::filesystem::exists(status)) {
            return Found::kNothing;
        }
        if (last) {
            const bool ofTheKind = folder ? std::filesystem::is_directory(status)
                                          : std::filesystem::is_regular_file(status);
            return ofTheKind ? Found::kEntryOfTheKind : Found::kSomethingElse;
        }
        if (!std::filesystem::is_directory(status)) {
            return Found::kSomethingElse; // a link or a file on the way
        }
    }
    return Found::kEntryOfTheKind; // the root itself
}

// Whether the mirror root is a folder (a link to one counts: the user may have moved the
// mirror to another disk) or not there yet.
bool rootIsAFolderOrMissing(const std::string& hostRoot) {
    std::error_code error;
    const std::filesystem::path root = pathOfUtf8(hostRoot);
    return !std::filesystem::exists(std::filesystem::symlink_status(root, error)) ||
           std::filesystem::is_directory(std::filesystem::status(root, error));
}

// The entries of `recorded` that neither `current` nor `onTheWay` holds; all sorted.
Manifest entriesLeftOut(const Manifest& recorded, const std::vector<std::uint64_t>& current,
                        const std::vector<std::uint64_t>& onTheWay) {
    std::vector<std::uint64_t> notListed;
    std::set_difference(recorded.entries.begin(), recorded.entries.end(), current.begin(),
                        current.end(), std::back_inserter(notListed));
    Manifest left;
    std::set_difference(notListed.begin(), notListed.end(), onTheWay.begin(), onTheWay.end(),
                        std::back_inserter(left.entries));
    return left;
}

// The sorted entries of both, each once, in a vector of their size: no copy grows twice.
std::vector<std::uint64_t> joined(std::vector<std::uint64_t> first,
                                  std::vector<std::uint64_t> second) {
    std::vector<std::uint64_t> both;
    both.reserve(first.size() + second.size());
    std::set_union(first.begin(), first.end(), second.begin(), second.end(),
                   std::back_inserter(both));
    return both;
}

class MirrorCommandRun {
public:
    MirrorCommandRun(const MirrorOptions& options, const MirrorSurroundings& surroundings)
        : m_options(options), m_surroundings(surroundings) {}

    int run();

private:
    int notRun(const std::string& why) {
        say("lindquay-mirror: " + why + "\n");
        return kMirrorNotRun;
    }
    void say(const std::string& text) { m_surroundings.sayOnStandardError(text); }
    // A changed entry of the dry run: "+" made, "-" removed, its path below the program's
    // folder with the host's separators.
    void list(char change, std::string_view below) {
        below.remove_prefix(std::min(below.find_first_not_of("\\/"), below.size()));
        const std::optional<std::string> host =
            toHostPath(mirrorFolderName() + "\\" + std::string(below));
        if (host) {
            m_surroundings.sayOnStandardOutput(std::string(1, change) + " " + *host + "\n");
        }
    }

    // What the cache lists, made (or, in a dry run, looked for).
    void makeEntries(CacheMirrorRows& rows, RunProgress& progress);
    void lookForEntries(CacheMirrorRows& rows, RunProgress& progress);
    // Removes what the record holds and the cache no longer lists; answers the record to keep.
    Manifest followTheCache(Manifest recorded, std::vector<std::uint64_t> current,
                            std::vector<std::uint64_t> onTheWay);
    std::string summary(const RunProgress& progress) const;
    // Last, when nothing more changes inside them.
    void giveFoldersTheirTimes(const CacheMirrorRows& rows);

    const MirrorOptions& m_options;
    const MirrorSurroundings& m_surroundings;
    MirrorPlaces m_places;
    SweepTally m_sweep;
};

int MirrorCommandRun::run() {
    if (!m_surroundings.runDirectory) {
        return notRun("本程序所在的文件夹无法确定 (the program's folder can't be named)");
    }
    m_places = placesBeside(*m_surroundings.runDirectory);
    const std::optional<std::string> hostLock = toHostPath(m_places.lock);
    const std::optional<std::string> hostRoot = toHostPath(m_places.root);
    const std::optional<std::string> hostManifest = toHostPath(m_places.manifest);
    const std::optional<std::string> database =
        m_options.database ? m_options.database
                           : toHostPath(*m_surroundings.runDirectory + "\\" + cacheFileName());
    if (!hostLock || !hostRoot || !hostManifest || !database) {
        return notRun("本程序所在的文件夹无法确定 (the program's folder can't be named)");
    }
    // A dry run changes nothing, the lock file included.
    const std::optional<RunLock> lock =
        m_options.dryRun ? std::nullopt : std::make_optional<RunLock>(*hostLock);
    if (lock && lock->state() == RunLock::State::kHeldByAnother) {
        return notRun("另一个 lindquay-mirror 正在处理这个镜像 (another lindquay-mirror works on "
                      "this mirror): " +
                      *hostRoot);
    }
    if (lock && !lock->held()) {
        return notRun("锁文件无法建立 (the lock file can't be made): " + *hostLock);
    }
    CacheRows cache;
    std::optional<long long> count;
    if (!cache.open(*database) || !(count = cache.count())) {
        return notRun(openingProblemText(cache, *database));
    }
    if (*count > INT_MAX) {
        return notRun("缓存的行数太多 (the cache holds too many rows)");
    }
    std::optional<Manifest> recorded = readManifest(*hostManifest);
    if (!recorded) {
        say("lindquay-mirror: 记录文件无法读取，本次不删除任何条目 (the record can't be read; "
            "nothing is removed this time): " +
            *hostManifest + "\n");
    }
    if (m_options.dryRun && !rootIsAFolderOrMissing(*hostRoot)) {
        return notRun("镜像文件夹打不开 (the mirror folder can't be opened): " + *hostRoot);
    }
    CacheMirrorRows rows(cache, static_cast<int>(*count), m_options.dates && !m_options.dryRun);
    RunProgress progress(rows, m_surroundings,
                         m_surroundings.standardErrorIsTerminal && !m_options.quiet);
    if (m_options.dryRun) {
        lookForEntries(rows, progress);
    } else {
        createFolder(m_places.root);
        if (!MirrorRoot(m_places.root)) {
            return notRun("镜像文件夹打不开 (the mirror folder can't be opened): " + *hostRoot);
        }
        makeEntries(rows, progress);
    }
    progress.endLine();
    if (progress.stopped()) {
        say(summary(progress) + "\n");
        return kMirrorInterrupted;
    }
    if (rows.readFailed()) {
        progress.countUnread(rows.count() - rows.rowsRead());
        say("lindquay-mirror: 数据库读取中断 (reading the database stopped): " + cache.detail() +
            "\n");
    }
    // The folders made on the rows' way belong to the run too.
    std::vector<std::uint64_t> current = progress.takeEntriesThere();
    std::vector<std::uint64_t> onTheWay = rows.takeFoldersOnTheWay();
    Manifest keep;
    if (m_options.follow && recorded && !rows.readFailed()) {
        keep = followTheCache(std::move(*recorded), std::move(current), std::move(onTheWay));
    } else {
        // Without a sweep, what earlier runs made stays on record for a later one.
        keep.entries = joined(std::move(current), std::move(onTheWay));
        if (recorded) {
            keep.entries = joined(std::move(keep.entries), std::move(recorded->entries));
            recorded.reset();
        }
    }
    giveFoldersTheirTimes(rows);
    if (progress.stopRequested()) {
        // Stopped during the sweep or the times: what is gone is gone, the record stays the
        // last complete run's.
        say(summary(progress) + "\n");
        return kMirrorInterrupted;
    }
    int exitCode = progress.notMade() == 0 ? kMirrorComplete : kMirrorIncomplete;
    if (m_options.follow && !recorded) {
        exitCode = kMirrorIncomplete; // the follow-up could not be made
    }
    if (!m_options.dryRun && !writeManifest(*hostManifest, keep)) {
        say("lindquay-mirror: 记录文件无法写入 (the record can't be written): " + *hostManifest +
            "\n");
        exitCode = kMirrorIncomplete;
    }
    say(summary(progress) + "\n");
    return exitCode;
}

void MirrorCommandRun::makeEntries(CacheMirrorRows& rows, RunProgress& progress) {
    buildMirror(m_places.root, MirrorScope::kFoldersAndFiles, rows, progress);
}

void MirrorCommandRun::lookForEntries(CacheMirrorRows& rows, RunProgress& progress) {
    const std::string hostRoot = *toHostPath(m_places.root);
    std::string lastParentListed;
    for (int number = 1; number <= rows.count() && !progress.stopRequested(); ++number) {
        progress.atRow(number);
        const std::optional<MirrorRow> row = rows.row(number - 1);
        if (!row) {
            continue;
        }
        const std::optional<std::string> below = mirrorEntryBelow(row->parentPath, row->name);
        const std::optional<std::string> host =
            below && row->readable ? toHostPath(*below) : std::nullopt;
        if (!host) {
            progress.rowDone(number, EntryOutcome::kNoEntry);
            continue;
        }
        // A parent path that does not end in a separator has its own folder made first.
        if (!row->parentPath.empty() && !endsWithSeparator(row->parentPath) &&
            row->parentPath != lastParentListed) {
            lastParentListed = row->parentPath;
            const std::optional<std::string> parent = toHostPath(row->parentPath);
            if (parent && lookBelow(hostRoot, *parent, true) == Found::kNothing) {
                list('+', row->parentPath);
            }
        }
        switch (lookBelow(hostRoot, *host, row->isFolder)) {
        case Found::kEntryOfTheKind:
            progress.rowDone(number, EntryOutcome::kExisted);
            break;
        case Found::kNothing:
            list('+', *below);
            progress.rowDone(number, EntryOutcome::kMade);
            break;
        case Found::kSomethingElse:
            progress.rowDone(number, EntryOutcome::kBlocked);
            break;
        }
    }
}

Manifest MirrorCommandRun::followTheCache(Manifest recorded, std::vector<std::uint64_t> current,
                                          std::vector<std::uint64_t> onTheWay) {
    const Manifest stale = entriesLeftOut(recorded, current, onTheWay);
    // Let go before the sweep: the record and the rows' entries are the run's largest parts.
    recorded = Manifest();
    MirrorRoot root(m_places.root);
    m_sweep = sweepStale(
        root, *toHostPath(m_places.root), stale, m_options.dryRun,
        [this](std::string_view below) {
            if (m_options.dryRun) {
                list('-', below);
            }
        },
        m_surroundings.stopRequested);
    // What was kept stays on record: a later run removes it once it is a placeholder again.
    Manifest keep;
    keep.entries = joined(std::move(current), std::move(onTheWay));
    if (!m_sweep.keptEntries.empty()) {
        sortAndDeduplicate(m_sweep.keptEntries);
        keep.entries = joined(std::move(keep.entries), std::move(m_sweep.keptEntries));
    }
    return keep;
}

void MirrorCommandRun::giveFoldersTheirTimes(const CacheMirrorRows& rows) {
    if (rows.folderTimes().empty()) {
        return;
    }
    MirrorRoot root(m_places.root);
    for (const CacheMirrorRows::FolderTime& folder : rows.folderTimes()) {
        if (m_surroundings.stopRequested && m_surroundings.stopRequested()) {
            return;
        }
        root.setFolderTime(folder.below, folder.seconds);
    }
}

std::string MirrorCommandRun::summary(const RunProgress& progress) const {
    const std::string made = std::to_string(progress.made());
    const std::string there = std::to_string(progress.alreadyThere());
    const std::string kept = std::to_string(m_sweep.kept);
    const std::string removed = std::to_string(m_sweep.removed);
    const std::string notMade = std::to_string(progress.notMade());
    return std::string(m_options.dryRun ? "lindquay-mirror (演练 dry run): "
                                        : "lindquay-mirror: ") +
           "已建立 " + made + "，已存在 " + there + "，保留（有内容）" + kept + "，已删除 " +
           removed + "，未能建立 " + notMade + " (made " + made + ", already there " + there +
           ", kept (with content) " + kept + ", removed " + removed + ", not made " + notMade +
           ")" + (progress.stopped() ? "；已中断 (interrupted)" : "");
}

} // namespace

int runMirrorCommand(const std::vector<std::string>& arguments,
                     const MirrorSurroundings& surroundings) {
    const ParsedMirrorCommandLine parsed = parseMirrorCommandLine(arguments);
    if (!parsed.options) {
        surroundings.sayOnStandardError("lindquay-mirror: 调用有误 (wrong call): " + parsed.error +
                                        "; 用法见 (usage:) lindquay-mirror --help\n");
        return kMirrorNotRun;
    }
    if (parsed.options->help) {
        surroundings.sayOnStandardOutput(std::string(mirrorHelpText()));
        return kMirrorComplete;
    }
    return MirrorCommandRun(*parsed.options, surroundings).run();
}

} // namespace lindquay

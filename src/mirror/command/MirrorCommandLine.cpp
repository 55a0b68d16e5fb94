/*
 * Turns lindquay-mirror's arguments into MirrorOptions. Boolean switches are matched through
 * switchNamed. Anything that is not a switch must be --db, given either as "--db=value" or as
 * "--db value". The first bad argument ends parsing with an error and no options. The file also
 * holds the fixed help text.
 */
#include "mirror/command/MirrorCommandLine.h"

namespace lindquay {
namespace {

// A failed parse returns empty options together with its message, and the caller checks the
// options first.
ParsedMirrorCommandLine wrongCall(std::string error) {
    return {std::nullopt, std::move(error)};
}

// The switch an argument names, or nothing.
bool* switchNamed(MirrorOptions& options, std::string_view argument) {
    // Returns a pointer into the options so the caller can set that field. Repeating a switch just
    // sets it again, and every switch defaults to off.
    if (argument == "--follow") {
        return &options.follow;
    }
    if (argument == "--dates") {
        return &options.dates;
    }
    if (argument == "--dry-run" || argument == "-n") {
        return &options.dryRun;
    }
    if (argument == "--quiet" || argument == "-q") {
        return &options.quiet;
    }
    if (argument == "--help" || argument == "-h") {
        return &options.help;
    }
    return nullptr;
}

} // namespace

ParsedMirrorCommandLine parseMirrorCommandLine(const std::vector<std::string>& arguments) {
    MirrorOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (bool* flag = switchNamed(options, argument)) {
            *flag = true;
            continue;
        }
        std::optional<std::string> value;
        // Five is the length of "--db=", so "--db=a.db" gives "a.db".
        if (argument.starts_with("--db=")) {
            value = std::string(argument.substr(5));
        } else if (argument == "--db") {
            // A trailing "--db" with nothing after it is rejected.
            if (i + 1 == arguments.size()) {
                return wrongCall("--db 缺少值 (needs a value)");
            }
            // The next argument is taken as the value even if it looks like a switch: "--db -q"
            // names a database called "-q".
            value = arguments[++i];
        } else {
            return wrongCall("未知的参数 (unknown argument) " + arguments[i]);
        }
        // Both forms reject an empty value, such as "--db=" or "--db" followed by an empty
        // argument.
        if (value->empty()) {
            return wrongCall("--db 的值为空 (has an empty value)");
        }
        // A later --db replaces an earlier one.
        options.database = std::move(value);
    }
    // On success the error text is empty.
    return {options, {}};
}

// The returned view points into a string literal, so it stays valid for the whole program.
std::string_view mirrorHelpText() {
    return R"(lindquay-mirror：按网盘缓存数据库在本程序旁建立或更新“网盘本地镜像”。
lindquay-mirror: makes or brings up to date the mirror "网盘本地镜像" beside the program from the
cloud drive's cache database.

用法 / usage:
  lindquay-mirror [--follow] [--dates] [--dry-run] [--quiet] [--db 数据库文件]

读取本程序所在文件夹中 BaiduYunCacheFileV0.db（或 --db 指定的文件）的 cache_file 表，为每个
文件夹建立文件夹，为每个文件建立一个空的占位文件，与主程序的“建立镜像”按钮规则相同。已有的
条目保持原样（有内容的文件从不改动）。数据库只以只读方式打开。
Reads table cache_file of BaiduYunCacheFileV0.db in the program's own folder (or of the file
named with --db) and makes a folder for every folder and an empty placeholder for every file,
by the same rules as the main program's mirror button. Entries already there are left as they
are (a file with content is never changed). The database is opened read-only.

  --follow    随后删除缓存中已不再列出的条目，但只删除仍是镜像所建的样子的条目：长度为 0
              的占位文件、清空后的空文件夹。有内容的文件、链接、从未由本程序记录过的条目
              一律保留。本程序把建立过的条目记在本程序旁的“网盘本地镜像.manifest”中。
              Then removes what the cache no longer lists, but only while it is still what
              the mirror made: a placeholder of no length, a folder that is empty once its
              stale entries went. Files with content, links and entries no run recorded are
              kept. What the runs made is recorded in 网盘本地镜像.manifest beside the program.
  --dates     每个占位文件和文件夹的修改时间取网盘中的 server_mtime（UTC 秒数），文件夹的
              时间在其中的条目建好（和删除）之后才设。本次新建的文件在建立时设时间；
              已有的文件保持原来的时间。
              Each placeholder and folder gets server_mtime (seconds since 1970, UTC) as its
              modification time, a folder's after its entries were made (and removed). A file
              gets it as it is made; a file already there keeps its own.
  --dry-run   只列出将要建立（+）和将要删除（-）的条目，每行一个路径，不做任何改动。
              Lists what would be made (+) and removed (-), one path a line, changing nothing.
  --quiet     不显示进度行。  No progress line.
  --db 文件   读取这个数据库。  Reads this database.

结束时在标准错误输出一行汇总：已建立、已存在、保留（有内容）、已删除、未能建立。
At the end one line on standard error sums up: made, already there, kept (with content),
removed, not made.

退出码 / exit codes:
  0    全部完成  everything done
  1    有条目未能建立（已计数），其余已完成  some rows not made (counted), the rest done
  2    什么也没做：没有数据库、没有 cache_file 表、镜像文件夹打不开、另一个 lindquay-mirror
       正在处理同一个镜像  nothing done: no database, no table, the mirror can't be opened,
       another lindquay-mirror works on the same mirror
  130  被 Ctrl-C 或终止信号打断：正在进行的一批完成后停止，记录保持上一次完整运行的内容
       stopped by Ctrl-C or a termination signal: the batch under way finishes, and the record
       stays that of the last complete run
)";
}

} // namespace lindquay

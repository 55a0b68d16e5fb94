/*
 * Turns the program's arguments into ExportOptions, stops at the first argument it can't take, and
 * holds the text that --help shows. The arguments are read in order. --help and -h only set a
 * flag, so the arguments after them are still checked, and a wrong one still makes a wrong call.
 * --format, --db and --out each take one value, after "=" or as the next argument. When an option
 * is given again, its later value replaces the earlier one.
 */
#include "export/CommandLine.h"

namespace lindquay {
namespace {

// A wrong call carries no options, only its one line of error, which runExportCommand prints
// before it fails.
ParsedCommandLine wrongCall(std::string error) {
    return {std::nullopt, std::move(error)};
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ExportOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // option starts as a view of the whole argument and may be cut down to the part before
        // "="; arguments outlives it, so the view stays valid.
        std::string_view option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        // Only the first "=" splits the argument: --out=a=b gives --out with the value a=b. A
        // value given this way is never taken from the next argument, so --out= is an empty value,
        // not a missing one.
        std::optional<std::string> value;
        if (const std::size_t equals = option.find('='); equals != std::string_view::npos) {
            value = std::string(option.substr(equals + 1));
            option = option.substr(0, equals);
        }
        // This is checked after the split, so --help=yes or -h=1 is an unknown argument. The error
        // quotes the whole argument as it was given, not the cut-down name.
        if (option != "--format" && option != "--db" && option != "--out") {
            return wrongCall("未知的参数 (unknown argument) " + arguments[i]);
        }
        if (!value) {
            // The option is the last argument and has nothing after it to take as its value.
            if (i + 1 == arguments.size()) {
                return wrongCall(std::string(option) + " 缺少值 (needs a value)");
            }
            // The next argument is taken as the value whatever it looks like and is then skipped
            // by the loop. For example, --db --out makes "--out" the database's name.
            value = arguments[++i];
        }
        // The empty check covers both forms, so --db= and --db "" are refused alike.
        if (value->empty()) {
            return wrongCall(std::string(option) + " 的值为空 (has an empty value)");
        }
        if (option == "--format") {
            // exportFormatNamed decides which names are accepted; the error line lists the four
            // names.
            const std::optional<ExportFormat> format = exportFormatNamed(*value);
            if (!format) {
                return wrongCall("--format 只能是 efu、csv、jsonl 或 paths (must be efu, csv, "
                                 "jsonl or paths): " +
                                 *value);
            }
            options.format = *format;
        } else if (option == "--db") {
            // The value is moved into the options, since it is not used again in this pass of the
            // loop.
            options.database = std::move(value);
        } else {
            options.output = std::move(value);
        }
    }
    // This is also reached with help set, together with any other options; runExportCommand looks
    // at help first and then ignores the rest.
    return {options, {}};
}

// The text is a raw string literal, so the returned view stays valid for the whole run of the
// program.
std::string_view helpText() {
    return R"(lindquay-export：把网盘缓存数据库中的全部条目写成一个文件列表。
lindquay-export: writes every entry of the cloud drive's cache database as a file list.

用法 / usage:
  lindquay-export [--format efu|csv|jsonl|paths] [--db 数据库文件] [--out 输出文件|-]

读取本程序所在文件夹中 BaiduYunCacheFileV0.db（或 --db 指定的文件）的 cache_file 表，
按 ID 的顺序写出每一个条目。数据库只以只读方式打开，从不新建，也从不改动。
Reads table cache_file of BaiduYunCacheFileV0.db in the program's own folder (or of the file
named with --db) and writes every entry in the order of its ID. The database is opened
read-only: it is never created nor changed.

格式 / formats (--format):
  efu    默认。桌面搜索工具读取的文件列表（EFU：UTF-8 的 CSV，各列为
         Filename,Size,Date Modified,Date Created,Attributes）。Filename 是条目在本程序旁
         “网盘本地镜像”中的完整路径，搜索结果打开的就是镜像中的占位文件；Size 是字节数；
         两个日期都取自 server_mtime（Windows 文件时间），没有时留空；文件夹的 Attributes 为 16。
         The default: the file list desktop search tools load (EFU: a UTF-8 CSV with the columns
         Filename,Size,Date Modified,Date Created,Attributes). Filename is the entry's full path
         in the mirror "网盘本地镜像" beside the program, so that a search result opens its
         placeholder; Size is in bytes; both dates come from server_mtime (as Windows file
         times), empty where it is missing; a folder has Attributes 16.
  csv    id,parent_path,server_filename,file_size,server_mtime,is_folder（RFC 4180）
         the cache's columns as RFC 4180 CSV
  jsonl  每行一个 JSON 对象，字段与 csv 相同。
         one JSON object a line, with the fields of csv.
  paths  每行一个镜像中的路径。
         one path in the mirror a line.

输出 / output (--out):
  默认写到本程序所在文件夹中的“网盘文件列表.efu”（csv、jsonl 格式为 .csv、.jsonl，paths 为 .txt）。
  程序先写一个新文件，写完后才用它替换旧文件：出错时旧文件保持原样。
  --out 文件   写到这个文件（同样先写新文件再替换；符号链接指向的文件被替换，链接保留；只读的
             旧文件不被替换）；--out -   写到标准输出。
  By default 网盘文件列表.efu (.csv, .jsonl, and .txt for paths) in the program's folder, written
  as a new file that takes the old one's place only when complete: after an error the old file
  is as it was. --out FILE writes to FILE the same way (a symbolic link's file is replaced and
  the link kept; a read-only earlier file is not replaced); --out - writes to standard output.

在桌面搜索工具中用“打开文件列表”（EFU 文件列表）载入 网盘文件列表.efu，就能按名称、大小和日期
搜索整个网盘，每个文件显示网盘中的大小和修改时间，而不是占位文件的 0 字节和今天的日期。
要从搜索结果打开条目，先在 lindquay 中用“一键创建虚拟文件”建好镜像。
Open 网盘文件列表.efu in a desktop search tool as a file list (EFU) to search the whole drive by
name, size and date: each file shows its size and time on the drive, not the placeholder's
0 bytes and today's date. For a result to open, make the mirror in lindquay first (一键创建虚拟文件).

标准错误是终端时，那里有一行显示已写出的行数。
While standard error is a terminal, a line there counts the rows written.

退出码 / exit codes:
  0  全部写出。
     every row written.
  1  已写出，但有的行含无法读取的文字（写成 U+FFFD），或在镜像中没有路径（含“..”，
     paths 格式中还有含换行的）而没有写入；行数见标准错误。
     written, but some rows held text that could not be read (written as U+FFFD), or have no
     path in the mirror (a ".." component, or in paths a line break) and were left out; the
     counts are on standard error.
  2  没有写成：调用有误，数据库不存在、打不开、被锁定或没有 cache_file 表，或输出无法写入。
     原有的输出文件保持原样；写到标准输出时，已经写出的部分不完整。
     the list was not made: a wrong call, a database that is missing, can't be opened, is
     locked or has no table cache_file, or an output that can't be written. An earlier output
     file is left as it was; on standard output, what was written is incomplete.
  130  被中断（Ctrl-C、关闭终端或终止信号）：原有的输出文件保持原样。
     interrupted (Ctrl-C, the terminal closed, a termination signal): an earlier output file is
     left as it was.
)";
}

} // namespace lindquay

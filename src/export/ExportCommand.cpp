/*
 * Runs lindquay-export. It parses the arguments, names the database, the output and the mirror
 * beside the program where none is given, opens the cache and streams its rows through the
 * format's writer to a file or to standard output. ExportRun holds one run: run() checks its
 * inputs in order and then hands over to toStandardOutput or toFile. Both of these call exportRows
 * with the run's tally, a progress callback and the stop check. Every way out goes through failed,
 * interrupted or finished, which print on standard error and return the exit code.
 */
#include "export/ExportCommand.h"

#include "db/CacheRules.h"
#include "export/CacheRows.h"
#include "export/CommandLine.h"
#include "export/CsvWriter.h"
#include "export/EfuWriter.h"
#include "export/HostFileChecks.h"
#include "export/JsonLinesWriter.h"
#include "export/PathListWriter.h"
#include "export/RowExport.h"
#include "platform/Console.h"
#include "platform/HostPath.h"
#include "platform/ReplacingFile.h"
#include "text/Encoding.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace lindquay {
namespace {

// A file or folder beside the program as a host path; nothing without a run directory.
std::optional<std::string> besideProgram(const std::optional<std::string>& runDirectory,
                                         std::string_view utf8Name) {
    // With no run directory, no default name can be formed. run() fails on this only where such a
    // name is needed: a missing --db or --out, or the efu and paths formats, which always use the
    // mirror beside the program.
    if (!runDirectory) {
        return std::nullopt;
    }
    // The UTF-8 name is turned into GB18030 to be joined to the run directory with a backslash,
    // and the whole is then made a host path.
    return toHostPath(*runDirectory + "\\" + gb18030(utf8Name));
}

// Nothing when the format writes paths in the mirror and there is no mirror to name.
std::unique_ptr<RowWriter> writerFor(ExportFormat format,
                                     const std::optional<std::string>& mirrorRoot) {
    // csv and jsonl need no mirror. efu and paths name each entry by its path in the mirror, so
    // without a mirror root they get no writer, and run() fails.
    switch (format) {
    case ExportFormat::kCsv:
        return std::make_unique<CsvWriter>();
    case ExportFormat::kJsonLines:
        return std::make_unique<JsonLinesWriter>();
    case ExportFormat::kEfu:
        if (mirrorRoot) {
            return std::make_unique<EfuWriter>(MirrorLocation(*mirrorRoot, kHostSeparator));
        }
        break;
    case ExportFormat::kPaths:
        if (mirrorRoot) {
            return std::make_unique<PathListWriter>(MirrorLocation(*mirrorRoot, kHostSeparator),
                                                    kHostLineEnd);
        }
        break;
    }
    return nullptr;
}

// One run of the command: its options, where it writes, what it has said.
class ExportRun {
public:
    ExportRun(const ExportOptions& options, const ExportSurroundings& surroundings)
        : m_options(options), m_surroundings(surroundings) {}

    int run() {
        const std::optional<std::string>& runDirectory = m_surroundings.runDirectory;
        const std::optional<std::string> database =
            m_options.database ? m_options.database
                               : besideProgram(runDirectory, kCacheFileNameUtf8);
        const std::optional<std::string> output =
            m_options.output
                ? m_options.output
                : besideProgram(runDirectory,
                                "网盘文件列表." + std::string(fileExtensionOf(m_options.format)));
        const std::unique_ptr<RowWriter> writer =
            writerFor(m_options.format, besideProgram(runDirectory, kMirrorFolderNameUtf8));
        // Any of the three missing means a name beside the program was needed and couldn't be
        // formed.
        if (!database || !output || !writer) {
            return failed("无法确定本程序所在的文件夹 (the program's folder can't be named)");
        }
        // The file is checked before rows.open, and an empty text means no problem was found.
        if (const std::string problem = databaseFileProblem(*database); !problem.empty()) {
            return failed("数据库打不开 (cannot open the database) " + *database + ": " + problem);
        }
        CacheRows rows;
        if (!rows.open(*database)) {
            return failed(openingProblemText(rows, *database));
        }
        // Only --out - gives "-", because a default output is always a path beside the program.
        // The output file checks below are skipped for standard output.
        if (*output == "-") {
            return toStandardOutput(rows, *writer, *database);
        }
        // This check also takes the database's path, and it is done only for a file output.
        if (const std::string problem = outputFileProblem(*output, *database); !problem.empty()) {
            return failed(cannotWrite(*output, problem));
        }
        return toFile(rows, *writer, *database, *output);
    }

private:
    int toStandardOutput(CacheRows& rows, RowWriter& writer, const std::string& database) {
        std::FILE* stream = m_surroundings.standardOutput;
        const ExportEnd end = exportRows(rows, writer, stream, m_tally, progressReport(),
                                         m_surroundings.stopRequested);
        // errno is read at once, before fflush or any other call can change it. When the rows went
        // out well, a failing flush or an error flag on the stream still counts as a failed write,
        // with EIO where no errno is known.
        int writeError = end == ExportEnd::kWriteFailed ? errno : 0;
        if (writeError == 0 && std::fflush(stream) != 0) {
            writeError = errno;
        } else if (writeError == 0 && std::ferror(stream)) {
            writeError = EIO;
        }
        // A stop or a read failure is reported before a write error, and its message says the list
        // on standard output is incomplete.
        if (end == ExportEnd::kStopped) {
            return interrupted(
                "标准输出上的列表不完整 (the list on standard output is incomplete)");
        }
        if (end == ExportEnd::kReadFailed) {
            return failed(readingProblem(rows, database) +
                          "; 标准输出上的列表不完整 (the list on standard output is incomplete)");
        }
        if (writeError != 0) {
            return failed(std::string("无法写入标准输出 (cannot write to standard output): ") +
                          std::strerror(writeError));
        }
        return finished("-");
    }

    // The new file is written beside the file the output names (a link there stays) and is
    // removed when `file` ends uncommitted, on every way out but the last.
    int toFile(CacheRows& rows, RowWriter& writer, const std::string& database,
               const std::string& output) {
        // The file that gets replaced is outputTarget's result, while the messages still name
        // output as the user gave it.
        const std::string target = outputTarget(output);
        ReplacingFile file(target);
        if (!file.open()) {
            return failed(cannotWrite(output, std::strerror(errno)));
        }
        // The new file takes the target's permissions before any row is written into it.
        if (const std::string problem = givePermissionsOf(target, file.stream());
            !problem.empty()) {
            return failed(cannotWrite(output, problem));
        }
        const ExportEnd end = exportRows(rows, writer, file.stream(), m_tally, progressReport(),
                                         m_surroundings.stopRequested);
        switch (end) {
        case ExportEnd::kStopped:
            return interrupted(output + " 保持原样 (is left as it was)");
        case ExportEnd::kReadFailed:
            return failed(readingProblem(rows, database) + "; " + output +
                          " 保持原样 (is left as it was)");
        case ExportEnd::kWriteFailed:
            // The stream keeps only that a write failed; its reason is known only here.
            return failed(cannotWrite(output, std::strerror(errno)));
        case ExportEnd::kComplete:
            break;
        }
        // A stop that comes after the last row but before the commit still leaves the earlier file
        // as it was, so the stop is checked once more here.
        if (m_surroundings.stopRequested && m_surroundings.stopRequested()) {
            return interrupted(output + " 保持原样 (is left as it was)");
        }
        // commit is the only step that puts the new file in place; every return above leaves
        // `file` uncommitted.
        if (!file.commit()) {
            return failed(cannotWrite(output, std::strerror(errno)));
        }
        return finished(output);
    }

    static std::string readingProblem(const CacheRows& rows, const std::string& database) {
        return "读取数据库时出错 (reading the database failed) " + database + ": " + rows.detail();
    }

    static std::string cannotWrite(const std::string& output, const std::string& why) {
        return "无法写入 (cannot write) " + output + ": " + why +
               "; 原有的文件保持原样 (an earlier file is left as it was)";
    }

    // There is no callback when standard error isn't a terminal, so output that is sent elsewhere
    // gets no lines that start with a carriage return.
    std::function<void(const ExportTally&)> progressReport() {
        if (!m_surroundings.standardErrorIsTerminal) {
            return {};
        }
        // The leading \r goes back to the start of the line, so each report writes over the last
        // one. m_progressShown records that the line was left without an end.
        return [this](const ExportTally& tally) {
            m_surroundings.sayOnStandardError("\r已写出 " + std::to_string(tally.rowsWritten) +
                                              " 行 (rows written)");
            m_progressShown = true;
        };
    }

    void say(const std::string& line) {
        // The progress line is ended first, so that a message starts a line of its own.
        std::string text = m_progressShown ? "\n" : "";
        m_progressShown = false;
        m_surroundings.sayOnStandardError(text + "lindquay-export: " + line + "\n");
    }

    int failed(const std::string& line) {
        say(line);
        return kExportFailed;
    }

    int interrupted(const std::string& what) {
        say("已中断 (interrupted); " + what);
        return kExportInterrupted;
    }

    // On a terminal, the final count writes over the progress line and ends it, so a later call of
    // say adds no extra line break. The exit code is kExportIncomplete when any row was unreadable
    // or left out; for example, 10 rows written with 1 left out gives kExportIncomplete.
    int finished(const std::string& output) {
        if (m_surroundings.standardErrorIsTerminal) {
            m_progressShown = false;
            m_surroundings.sayOnStandardError("\r已写出 " + std::to_string(m_tally.rowsWritten) +
                                              " 行 (rows written): " + output + "\n");
        }
        if (m_tally.unreadableRows > 0) {
            say(std::to_string(m_tally.unreadableRows) +
                " 行含有无法读取的文字，已写成 U+FFFD (rows held text that could not be read, "
                "written as U+FFFD)");
        }
        if (m_tally.rowsLeftOut > 0) {
            say(std::to_string(m_tally.rowsLeftOut) +
                " 行在镜像中没有路径，没有写入 (rows have no path in the mirror and were left "
                "out)");
        }
        return m_tally.unreadableRows > 0 || m_tally.rowsLeftOut > 0 ? kExportIncomplete
                                                                     : kExportComplete;
    }

    // These members are references, so the run must not outlive the options and surroundings it
    // was given; runExportCommand uses it only as a temporary.
    const ExportOptions& m_options;
    const ExportSurroundings& m_surroundings;
    ExportTally m_tally;
    bool m_progressShown = false;
};

} // namespace

// A wrong call is reported with a pointer to --help and fails before anything is opened. Help is
// written to standard output and ends with kExportComplete, even when other options are given.
int runExportCommand(const std::vector<std::string>& arguments,
                     const ExportSurroundings& surroundings) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.options) {
        surroundings.sayOnStandardError("lindquay-export: 调用有误 (wrong call): " + parsed.error +
                                        "; 用法见 (usage:) lindquay-export --help\n");
        return kExportFailed;
    }
    if (parsed.options->help) {
        surroundings.sayOnStandardOutput(std::string(helpText()));
        return kExportComplete;
    }
    return ExportRun(*parsed.options, surroundings).run();
}

// Only the CommandSurroundings part of exportSurroundings is assigned here; whatever
// ExportSurroundings adds keeps the value its default construction gives it.
int runExportProgram(const std::vector<std::string>& arguments,
                     const CommandSurroundings& surroundings) {
    ExportSurroundings exportSurroundings;
    static_cast<CommandSurroundings&>(exportSurroundings) = surroundings;
    return runExportCommand(arguments, exportSurroundings);
}

} // namespace lindquay

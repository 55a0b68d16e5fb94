/*
 * Draws a folder tree as text and writes it to a stream. drawTree writes two heading lines and
 * then either an error line or the tree. TreeWriter gathers the lines in one buffer. It writes the
 * buffer out at about 1 MiB and once more when it is destroyed, so both return paths flush. Its
 * recursive folder() shares a single indent string with every level below it.
 */
#include "mirror/TreeDrawing.h"

#include "platform/Console.h"
#include "platform/ListedFolder.h"

#include <algorithm>
#include <vector>

namespace lindquay {
namespace {

constexpr std::string_view kContinues = "│  ";
constexpr std::string_view kBlank = "    ";
constexpr std::string_view kBranch = "├─";
constexpr std::string_view kLastBranch = "└─";
constexpr std::size_t kFlushSize = 1 << 20;

class TreeWriter {
public:
    // The reserve lets a full buffer take one more line before it flushes, so most appends do not
    // reallocate.
    explicit TreeWriter(std::FILE* out) : m_out(out) { m_buffer.reserve(kFlushSize + 4096); }
    ~TreeWriter() { flush(); }
    TreeWriter(const TreeWriter&) = delete;
    TreeWriter& operator=(const TreeWriter&) = delete;

    void line(std::string_view indent, std::string_view mark, std::string_view name) {
        m_buffer.append(indent).append(mark).append(name).append(kHostLineEnd);
        if (m_buffer.size() >= kFlushSize) {
            flush();
        }
    }

    // Lists the open folder under `indent`.
    void folder(const ListedFolder& folder, std::string& indent) {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        folder.read(files, folders);
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());

        const std::size_t depth = indent.size();
        // Files take "│  " only when subfolders follow, so the vertical rule continues down to
        // their branches.
        indent.append(folders.empty() ? kBlank : kContinues);
        for (const std::string& file : files) {
            line(indent, {}, file);
        }
        if (!files.empty()) {
            // One empty line closes a run of files, but only if there were files.
            line(indent, {}, {});
        }
        // indent must leave each call at its entry length, since the caller goes on using it.
        indent.resize(depth);
        // Only the subfolders' names are held while they are drawn: what is held at once is
        // bounded by the folders on the current path, never the whole tree.
        std::vector<std::string>().swap(files);

        for (std::size_t i = 0; i < folders.size(); ++i) {
            const bool last = i + 1 == folders.size();
            line(indent, last ? kLastBranch : kBranch, folders[i]);
            // A subfolder that cannot be opened still gets its branch line, but no contents.
            // Example: the last folder "b" draws "└─b", and its children are indented by four
            // spaces.
            if (const ListedFolder child = folder.child(folders[i])) {
                indent.append(last ? kBlank : kContinues);
                this->folder(child, indent);
                indent.resize(depth);
            }
        }
    }

private:
    void flush() {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_out);
        m_buffer.clear();
    }

    std::FILE* m_out;
    std::string m_buffer;
};

} // namespace

bool drawTree(const std::string& hostFolder, const std::string& shownPath, std::FILE* out) {
    TreeWriter writer(out);
    writer.line({}, {}, "文件夹 PATH 列表");
    writer.line({}, {}, shownPath);
    const ListedFolder folder(hostFolder);
    if (!folder) {
        // Returns false after the heading lines. The writer's destructor still flushes them.
        writer.line({}, {}, "无效的路径 - " + shownPath);
        return false;
    }
    std::string indent;
    writer.folder(folder, indent);
    return true;
}

} // namespace lindquay

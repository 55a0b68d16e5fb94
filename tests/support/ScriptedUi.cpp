/*
 * Implements the scripted UI double: each logged port call appends a UTF-8 line under the mutex,
 * and what tests read back (captions, enable flags, edits, status parts) sits in maps keyed by
 * control name, or by window name for an unnamed control. Program text arrives in GB18030 and is
 * stored as UTF-8 so assertions compare readable text. The list lives in a RowStore used without
 * the mutex. The onCaption and afterListRead hooks let a test act in the middle of a write or a
 * read, and scripted answers are taken front first.
 */
#include "ScriptedUi.h"

#include "text/Encoding.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace lindquay::test {
namespace {

// Takes the next scripted answer of a box: a text (UTF-8) is OK with that text, nullopt or no
// answer left is Cancel, which leaves `value` as it was.
bool takeAnswer(std::deque<std::optional<std::string>>& answers, std::string& value) {
    if (answers.empty()) {
        return false;
    }
    const std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    if (answer) {
        // The script holds UTF-8 while the port speaks GB18030, so the answer is converted before
        // the caller sees it.
        value = gb18030(*answer);
    }
    return answer.has_value();
}

std::string windowName(WindowId window) {
    // Any window other than Main is named editor.
    return window == WindowId::Main ? "main" : "editor";
}

} // namespace

std::string utf8(const std::string& text) {
    return gb18030ToUtf8Lossy(text);
}

std::string ScriptedUi::key(Control control) {
    // An unnamed control stands for its whole window, so it shares the key main or editor.
    return control.name.empty() ? windowName(control.window) : std::string(control.name);
}

void ScriptedUi::record(std::string line) {
    std::lock_guard lock(m_mutex);
    m_log.push_back(std::move(line));
}

std::vector<std::string> ScriptedUi::log() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

void ScriptedUi::clearLog() {
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

std::string ScriptedUi::caption(Control control) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_captions.find(key(control));
    // A caption never written reads as empty.
    return found == m_captions.end() ? std::string() : found->second;
}

bool ScriptedUi::isEnabled(Control control) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_enabled.find(key(control));
    // A control that was never disabled counts as enabled.
    return found == m_enabled.end() || found->second;
}

std::string ScriptedUi::status(int part) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_status.find(part);
    return found == m_status.end() ? std::string() : found->second;
}

std::string ScriptedUi::edit(Control control) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_edits.find(key(control));
    return found == m_edits.end() ? std::string() : found->second;
}

std::vector<std::vector<std::string>> ScriptedUi::rows() const {
    std::vector<std::vector<std::string>> cells;
    // Reads the store directly rather than through cellText, so afterListRead does not fire; each
    // row yields kListColumnCount cells, all converted to UTF-8.
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        std::vector<std::string>& line = cells.emplace_back();
        for (int column = 0; column < kListColumnCount; ++column) {
            line.push_back(utf8(m_rows.cellText(row, column)));
        }
    }
    return cells;
}

int ScriptedUi::messageBox(const std::string& text, int style,
                           const std::optional<std::string>& title) {
    // Without a title the default 信息： is logged, then the style number, giving e.g. "box 信息： 0:
    // text".
    record("box " + (title ? utf8(*title) : std::string("信息：")) + " " + std::to_string(style) +
           ": " + utf8(text));
    if (messageBoxAnswers.empty()) {
        // With no scripted answer left the box returns 0.
        return 0;
    }
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

bool ScriptedUi::inputBox(const std::string& prompt, const std::string& title,
                          const std::string& initialText, std::string& value, InputMode mode) {
    // Logged as e.g. "input Title: Prompt [initial] (masked)", the bracket only when there is
    // initial text.
    record("input " + utf8(title) + ": " + utf8(prompt) +
           (initialText.empty() ? "" : " [" + utf8(initialText) + "]") +
           (mode == InputMode::Masked ? " (masked)" : ""));
    return takeAnswer(inputAnswers, value);
}

void ScriptedUi::setCaption(Control control, const std::string& text) {
    // The mutex is released before the hook runs, so onCaption may call back into this object,
    // such as caption(), without deadlocking on the non-recursive mutex.
    record("caption " + key(control) + ": " + utf8(text));
    {
        std::lock_guard lock(m_mutex);
        m_captions[key(control)] = utf8(text);
    }
    if (onCaption) {
        onCaption(control, utf8(text));
    }
}

void ScriptedUi::setEnabled(Control control, bool enabled) {
    record((enabled ? "enable " : "disable ") + key(control));
    std::lock_guard lock(m_mutex);
    m_enabled[key(control)] = enabled;
}

std::string ScriptedUi::editText(Control control) {
    // Edits are kept as UTF-8, so handing one back to the program converts it to GB18030.
    return gb18030(edit(control));
}

void ScriptedUi::setEditText(Control control, const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_edits[key(control)] = utf8(text);
}

void ScriptedUi::loadWindow(WindowId window) {
    record("load " + windowName(window));
}

void ScriptedUi::destroyWindow(WindowId window) {
    record("destroy " + windowName(window));
}

void ScriptedUi::clearRows() {
    record("clear rows");
    m_rows.clear();
}

int ScriptedUi::appendRows(std::span<const ListRow> rows) {
    // Appends and cell writes are not logged; tests inspect them through rows().
    return m_rows.append(rows);
}

void ScriptedUi::setCellText(int row, int column, const std::string& text) {
    m_rows.setCellText(row, column, text);
}

std::string ScriptedUi::cellText(int row, int column) const {
    std::string text = m_rows.cellText(row, column);
    // The hook runs after the text is copied, so a test may change the list there without
    // affecting the value returned.
    if (afterListRead) {
        afterListRead();
    }
    return text;
}

ListRow ScriptedUi::rowCells(int row) const {
    ListRow cells = m_rows.row(row);
    if (afterListRead) {
        afterListRead();
    }
    return cells;
}

int ScriptedUi::rowCount() const {
    return m_rows.rowCount();
}

void ScriptedUi::setStatusText(int part, const std::string& text) {
    record("status " + std::to_string(part) + ": " + utf8(text));
    std::lock_guard lock(m_mutex);
    m_status[part] = utf8(text);
}

void ScriptedUi::setTabPageVisible(int page, bool visible) {
    record((visible ? "show page " : "hide page ") + std::to_string(page));
}

bool ScriptedUi::openFileDialog(const FileDialogRequest& request, std::string& fileName) {
    record("file dialog " + utf8(request.initialFolder) + " " + utf8(request.filter) + " [" +
           utf8(fileName) + "]");
    return takeAnswer(fileDialogAnswers, fileName);
}

bool ScriptedUi::registerDropTarget(WindowId window) {
    record("drop target " + windowName(window));
    return true;
}

void ScriptedUi::processEvents() {
    if (onProcessEvents) {
        onProcessEvents();
    }
}

void ScriptedUi::startWorker(std::function<void()> routine) {
    record("start worker");
    if (holdWorkers) {
        // Held routines are only stored in heldWorkers and not run here.
        heldWorkers.push_back(std::move(routine));
    } else {
        routine();
    }
}

void ScriptedUi::waitForWorker(std::function<void()> routine) {
    // The routine runs on its own thread while this one calls processEvents every 200 µs until it
    // finishes; the lambda captures by reference, which holds because join comes before return.
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        routine();
        finished.store(true);
    });
    while (!finished.load()) {
        processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    worker.join();
}

void ScriptedUi::setRows(const std::vector<std::vector<std::string>>& cells) {
    std::vector<ListRow> rows;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Column 0 holds the 1-based number, e.g. the second entry becomes 2; given cells fill
        // columns 1 onward as far as row.size() allows, and extra cells are dropped.
        ListRow row{std::to_string(i + 1)};
        for (std::size_t column = 0; column < cells[i].size() && column + 1 < row.size();
             ++column) {
            row[column + 1] = gb18030(cells[i][column]);
        }
        rows.push_back(std::move(row));
    }
    // A reload as the file list makes it: emptied, then filled at once.
    m_rows.clear();
    m_rows.append(rows);
}

} // namespace lindquay::test

#pragma once

#include "ui/WindowTable.h"

#include <windows.h>

#include <commctrl.h>

#include <span>
#include <string>

namespace lindquay {

class RowStore;

// The report list as a virtual (owner-data) list view over the row store: the control keeps
// no memory per row and asks for each cell as it draws it, so ten million rows scroll at
// once. The store may run ahead of the count the control knows: while rows stream in, the
// control is told the count at most every 200 ms, since each telling redraws its scroll bar
// (under Wine a round trip to the X server per batch, which cost the load four times the read).
// Main thread only.
class ReportList {
public:
    // The columns are the window table's list columns.
    ReportList(HWND parent, int id, const RowStore& rows, std::span<const ColumnLayout> columns);
    ReportList(const ReportList&) = delete;
    ReportList& operator=(const ReportList&) = delete;

    HWND handle() const { return m_list; }
    // Sets the column widths for the window's dots per inch.
    void applyDpi(UINT dpi);
    ~ReportList();

    // Tells the control how many rows the store holds now, keeping its scroll place.
    void announceRows();
    // Rows were appended to the store: told at once while the first page fills, else at most
    // every kAnnounceIntervalMs, the last of a stream by a timer.
    void rowsAppended();
    // Tells the control a count still waiting, so that it is complete when a box opens.
    void announcePending();
    // Redraws one cell's row after it was written.
    void redrawRow(int row);
    int selectedRow() const;
    // Answers the control's request for a cell's text (LVN_GETDISPINFOW).
    void fillDisplayInfo(NMLVDISPINFOW& info);

private:
    static constexpr UINT kAnnounceIntervalMs = 200;
    static void CALLBACK onAnnounceTimer(HWND list, UINT message, UINT_PTR id, DWORD time);

    HWND m_list = nullptr;
    std::span<const ColumnLayout> m_columns;
    ULONGLONG m_lastAnnounce = 0;
    bool m_announcePending = false;
    const RowStore& m_rows;
    // The text handed to the control lives until its next request.
    std::wstring m_cellText;
};

} // namespace lindquay

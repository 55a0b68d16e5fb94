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
// once. The store may run ahead of the count the control knows while rows stream in from a
// worker: the port tells the control the count once a frame (RowAnnouncements), since each
// telling redraws its scroll bar (under Wine a round trip to the X server). Main thread only.
class ReportList {
public:
    // The columns are the window table's list columns.
    ReportList(HWND parent, int id, const RowStore& rows, std::span<const ColumnLayout> columns);
    ReportList(const ReportList&) = delete;
    ReportList& operator=(const ReportList&) = delete;

    HWND handle() const { return m_list; }
    // Sets the column widths for the window's dots per inch.
    void applyDpi(UINT dpi);

    // Tells the control how many rows the store holds now, keeping its scroll place.
    void announceRows();
    // Redraws one cell's row after it was written.
    void redrawRow(int row);
    int selectedRow() const;
    // Answers the control's request for a cell's text (LVN_GETDISPINFOW).
    void fillDisplayInfo(NMLVDISPINFOW& info);

private:
    HWND m_list = nullptr;
    std::span<const ColumnLayout> m_columns;
    const RowStore& m_rows;
    // The text handed to the control lives until its next request.
    std::wstring m_cellText;
};

} // namespace lindquay

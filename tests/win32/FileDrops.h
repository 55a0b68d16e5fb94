#pragma once

#include <windows.h>

#include <shlobj.h>
#include <ole2.h>

#include <cstring>
#include <string>
#include <vector>

namespace lindquay::test {

// A data object such as OLE hands to a drop target: what the clipboard holds, put there as
// a file list (CF_HDROP) or as text.
inline IDataObject* clipboardData(UINT format, HGLOBAL memory) {
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return nullptr;
    }
    EmptyClipboard();
    SetClipboardData(format, memory);
    CloseClipboard();
    IDataObject* data = nullptr;
    return SUCCEEDED(OleGetClipboard(&data)) ? data : nullptr;
}

inline IDataObject* fileDrop(const std::vector<std::wstring>& paths) {
    std::size_t characters = 1;
    for (const std::wstring& path : paths) {
        characters += path.size() + 1;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                 sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES));
    for (const std::wstring& path : paths) {
        std::memcpy(names, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        names += path.size() + 1;
    }
    GlobalUnlock(memory);
    return clipboardData(CF_HDROP, memory);
}

inline IDataObject* textDrop(const std::wstring& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    return clipboardData(CF_UNICODETEXT, memory);
}

// Drags the data over the window and drops it, as OLE does; answers the effect of the drop.
inline DWORD dropOn(IDropTarget& target, IDataObject* data) {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target.DragEnter(data, MK_LBUTTON, {10, 10}, &effect);
    if (effect == DROPEFFECT_NONE) {
        target.DragLeave();
        return effect;
    }
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target.DragOver(MK_LBUTTON, {12, 12}, &effect);
    target.Drop(data, 0, {12, 12}, &effect);
    return effect;
}

} // namespace lindquay::test

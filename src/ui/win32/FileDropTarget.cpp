/*
 * Accepts dragged files on a window through OLE. DragEnter checks once whether the data carries a
 * file list and keeps the answer for DragOver; both offer copy, else link, else nothing. Drop
 * reads every path out of the list, converts it to a program text and hands the list to the
 * callback. DragLeave and Drop clear the stored answer for the next drag. Reference counting is
 * interlocked, and the object deletes itself at zero.
 */
#include "ui/win32/FileDropTarget.h"

#include "ui/win32/WideText.h"

#include <shellapi.h>

namespace lindquay {
namespace {

FORMATETC fileListFormat() {
    return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

} // namespace

IDropTarget* FileDropTarget::registerOn(HWND window, GotFiles gotFiles) {
    auto* target = new FileDropTarget(std::move(gotFiles));
    const HRESULT registered = RegisterDragDrop(window, target);
    // The count starts at 1 for the creator. Dropping that reference leaves OLE's alone on
    // success; on failure it deletes the target, so null is answered.
    target->Release(); // OLE holds its own reference while registered
    return SUCCEEDED(registered) ? target : nullptr;
}

FileDropTarget::FileDropTarget(GotFiles gotFiles) : m_gotFiles(std::move(gotFiles)) {}

HRESULT STDMETHODCALLTYPE FileDropTarget::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE FileDropTarget::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG STDMETHODCALLTYPE FileDropTarget::Release() {
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

bool FileDropTarget::holdsFiles(IDataObject* data) {
    FORMATETC format = fileListFormat();
    return data != nullptr && data->QueryGetData(&format) == S_OK;
}

DWORD FileDropTarget::effectFor(DWORD allowed) const {
    if (!m_dragHoldsFiles) {
        return DROPEFFECT_NONE;
    }
    // Move is never offered: COPY|MOVE gives copy, MOVE|LINK gives link, and MOVE alone gives
    // none.
    return (allowed & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY : allowed & DROPEFFECT_LINK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::DragEnter(IDataObject* data, DWORD, POINTL,
                                                    DWORD* effect) {
    m_dragHoldsFiles = holdsFiles(data);
    *effect = effectFor(*effect);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    *effect = effectFor(*effect);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::DragLeave() {
    m_dragHoldsFiles = false;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    m_dragHoldsFiles = false;
    const std::vector<std::string> files = filesOf(data);
    // The data is read afresh here, since the stored answer is already cleared. An empty or
    // unreadable list answers no effect and never reaches the callback.
    if (files.empty()) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    *effect = (*effect & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY : *effect & DROPEFFECT_LINK;
    if (m_gotFiles) {
        m_gotFiles(files);
    }
    return S_OK;
}

std::vector<std::string> FileDropTarget::filesOf(IDataObject* data) {
    std::vector<std::string> files;
    FORMATETC format = fileListFormat();
    STGMEDIUM medium{};
    if (data == nullptr || data->GetData(&format, &medium) != S_OK) {
        return files;
    }
    if (auto* drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
        // An index of 0xFFFFFFFF asks for the count. Each length leaves out the terminator, so the
        // buffer gets one more character and is trimmed afterwards.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = DragQueryFileW(drop, i, nullptr, 0);
            std::wstring path(length + 1u, L'\0');
            DragQueryFileW(drop, i, path.data(), length + 1);
            path.resize(length);
            files.push_back(fromWide(path));
        }
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return files;
}

} // namespace lindquay

#pragma once

#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

namespace lindquay {

// The drop target of a window: it takes dropped files only (anything else is refused over the
// whole window, so no edit box takes it as typed text) and hands on their full paths as program
// texts, in the order of the drop. A COM object: it lives as long as references to it are held.
class FileDropTarget final : public IDropTarget {
public:
    using GotFiles = std::function<void(const std::vector<std::string>& paths)>;

    // Makes the window a drop area for files, OLE holding the target while it is registered;
    // null when the window can't be one. The target goes with RevokeDragDrop.
    static IDropTarget* registerOn(HWND window, GotFiles gotFiles);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                   DWORD* effect) override;

private:
    explicit FileDropTarget(GotFiles gotFiles);
    ~FileDropTarget() = default;

    static bool holdsFiles(IDataObject* data);
    static std::vector<std::string> filesOf(IDataObject* data);
    DWORD effectFor(DWORD allowed) const;

    LONG m_references = 1;
    bool m_dragHoldsFiles = false;
    GotFiles m_gotFiles;
};

} // namespace lindquay

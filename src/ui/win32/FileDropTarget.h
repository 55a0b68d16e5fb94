#pragma once

#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

namespace lindquay {

// The drop target of a window registered with RegisterDragDrop: it takes dropped files only
// (anything else is refused over the whole window, so no edit box takes it as typed text) and
// raises the got-file event with their full paths as one text: the path of one file, or every
// path followed by "\r\n" for several, in the order of the drop. A COM object: it lives as
// long as references to it are held.
class FileDropTarget final : public IDropTarget {
public:
    using GotFiles = std::function<void(const std::vector<std::wstring>& paths)>;

    explicit FileDropTarget(GotFiles gotFiles);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                   DWORD* effect) override;

    // The got-file event's text of these paths.
    static std::wstring joinedPaths(const std::vector<std::wstring>& paths);

private:
    ~FileDropTarget() = default;

    static bool holdsFiles(IDataObject* data);
    static std::vector<std::wstring> filesOf(IDataObject* data);
    DWORD effectFor(DWORD allowed) const;

    LONG m_references = 1;
    bool m_dragHoldsFiles = false;
    GotFiles m_gotFiles;
};

} // namespace lindquay

#include "ui/win32/OpenFileDialog.h"

#include "ui/win32/WideText.h"

#include <windows.h>

#include <commdlg.h>

#include <vector>

namespace lindquay {
namespace {

// Room for a long path through the \\?\ prefix.
constexpr std::size_t kFileNameRoom = 32768;

} // namespace

std::wstring dialogFilterOf(const std::wstring& filter) {
    std::wstring pairs = filter;
    for (wchar_t& c : pairs) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    pairs.push_back(L'\0');
    pairs.push_back(L'\0');
    return pairs;
}

bool showOpenFileDialog(const FileDialogRequest& request, std::string& fileName) {
    std::vector<wchar_t> name(kFileNameRoom, L'\0');
    const std::wstring prefilled = toWide(fileName);
    prefilled.copy(name.data(), std::min(prefilled.size(), kFileNameRoom - 1));
    const std::wstring pairs = dialogFilterOf(toWide(request.filter));
    const std::wstring initialFolder = toWide(request.initialFolder);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.lpstrFilter = pairs.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    // The program's relative paths (the mirror root) resolve against the current directory: a
    // dialog that left it at the folder last browsed would send the next mirror there.
    dialog.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) {
        return false;
    }
    fileName = fromWide(name.data());
    return true;
}

} // namespace lindquay

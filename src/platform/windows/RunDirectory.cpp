#include "platform/RunDirectory.h"

#include "platform/windows/WidePath.h"
#include "text/Utf16.h"

#include <windows.h>

namespace lindquay {
namespace {

// The program file's path, however long it is.
std::wstring moduleFileName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The ordinary form of a "\\?\" path, as the user sees it.
std::wstring withoutLongPrefix(std::wstring path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        return L"\\\\" + path.substr(8);
    }
    if (path.starts_with(L"\\\\?\\")) {
        return path.substr(4);
    }
    return path;
}

} // namespace

std::optional<std::string> programFolder() {
    const std::wstring program = withoutLongPrefix(moduleFileName());
    const std::size_t cut = program.find_last_of(L"\\/");
    if (program.empty() || cut == std::wstring::npos) {
        return std::nullopt;
    }
    // Only the folder part is converted: the program file's own name does not matter.
    return utf16ToGb18030(std::wstring_view(program).substr(0, cut));
}

bool setCurrentDirectory(std::string_view folder) {
    // The empty text is the root of the current drive. SetCurrentDirectoryW takes no "\\?\"
    // path; the ordinary form of the full path is given.
    const std::optional<std::wstring> wide = fullWidePath(folder.empty() ? "\\" : folder);
    return wide && SetCurrentDirectoryW((withoutLongPrefix(*wide) + L"\\").c_str());
}

} // namespace lindquay

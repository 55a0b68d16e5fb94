#include "platform/ListedFolder.h"

#include "platform/windows/WidePath.h"
#include "text/Encoding.h"
#include "text/Utf16.h"

#include <windows.h>

namespace lindquay {
namespace {

bool isPlainFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// A name as UTF-8; one that is no UTF-16 (a lone surrogate half) shows with marks in its place.
std::string utf8Name(std::wstring_view name) {
    std::optional<std::string> utf8 = utf16ToUtf8(name);
    return utf8 ? std::move(*utf8) : gb18030ToUtf8Lossy(utf16ToGb18030Lossy(name));
}

} // namespace

struct ListedFolder::State {
    std::wstring path; // "\\?\" form, never empty
};

void ListedFolder::StateDeleter::operator()(State* state) const {
    delete state;
}

ListedFolder::ListedFolder(const std::string& hostFolder) {
    std::optional<std::wstring> path = fullWideHostPath(hostFolder);
    if (!path) {
        return;
    }
    while (path->size() > 1 && path->back() == L'\\') {
        path->pop_back();
    }
    const DWORD attributes = GetFileAttributesW(path->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        m_state.reset(new State{std::move(*path)});
    }
}

ListedFolder ListedFolder::child(const std::string& name) const {
    ListedFolder child;
    const std::optional<std::wstring> wide = utf8ToUtf16(name);
    if (!m_state || !wide) {
        return child;
    }
    std::wstring path = m_state->path + L'\\' + *wide;
    // A junction, a symbolic link, or under Wine a link of the Linux side, shows as a reparse
    // point by its path.
    if (isPlainFolder(GetFileAttributesW(path.c_str()))) {
        child.m_state.reset(new State{std::move(path)});
    }
    return child;
}

void ListedFolder::read(std::vector<std::string>& files, std::vector<std::string>& folders) const {
    if (!m_state) {
        return;
    }
    WIN32_FIND_DATAW entry{};
    const HANDLE search =
        FindFirstFileExW((m_state->path + L"\\*").c_str(), FindExInfoBasic, &entry,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring_view name = entry.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        (isPlainFolder(entry.dwFileAttributes) ? folders : files).push_back(utf8Name(name));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

} // namespace lindquay

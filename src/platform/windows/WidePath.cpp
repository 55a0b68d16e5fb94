#include "platform/windows/WidePath.h"

#include "text/Utf16.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <vector>

namespace lindquay {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";

bool isRefusedCharacter(wchar_t c) {
    return c < 32 || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos;
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

wchar_t upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool isDeviceName(std::wstring_view name) {
    // What comes before the first dot, without the spaces that end it, decides.
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && name.back() == L' ') {
        name.remove_suffix(1);
    }
    std::wstring base(name);
    std::transform(base.begin(), base.end(), base.begin(), upper);
    static constexpr std::array<std::wstring_view, 6> kNames = {L"CON", L"PRN",    L"AUX",
                                                                L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(kNames.begin(), kNames.end(), base) != kNames.end()) {
        return true;
    }
    // COM and LPT with a digit, or with the superscript digits 1 to 3 Windows also takes.
    const bool port = base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT"));
    const wchar_t last = port ? base[3] : 0;
    return port && ((last >= L'0' && last <= L'9') || last == L'\x00B9' || last == L'\x00B2' ||
                    last == L'\x00B3');
}

std::wstring_view lastName(std::wstring_view path) {
    const std::size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring_view::npos ? path : path.substr(cut + 1);
}

// The full form of a wide path with slashes turned into backslashes, its names not yet
// checked; see fullLongPath.
std::optional<std::wstring> fullLongPathUnchecked(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    if (path.empty() || path.find(L'\0') != std::wstring::npos || path.starts_with(kDevicePrefix)) {
        return std::nullopt;
    }
    if (path.starts_with(kLongPrefix)) {
        return path;
    }
    // A path that ends in a separator names the folder; the last name is the one before it.
    std::wstring_view withoutSeparator(path);
    while (withoutSeparator.size() > 1 && isSeparator(withoutSeparator.back())) {
        withoutSeparator.remove_suffix(1);
    }
    const std::wstring_view name = lastName(withoutSeparator);
    if (!name.empty() && name != L"." && name != L".." && !(name.size() == 2 && name[1] == L':') &&
        !isPlainName(name)) {
        return std::nullopt;
    }
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.starts_with(L"\\\\")) {
        return std::wstring(kLongUncPrefix) + full.substr(2);
    }
    return std::wstring(kLongPrefix) + full;
}

bool isDriveName(std::wstring_view name) {
    return name.size() == 2 && name[1] == L':' && upper(name[0]) >= L'A' && upper(name[0]) <= L'Z';
}

bool isVolumeName(std::wstring_view name) {
    return name.size() > 8 && name.substr(0, 7) == L"Volume{" && name.back() == L'}';
}

// A "\\?\" path goes to the file system without any of the changes Windows makes to other
// paths, so each of its names is checked here as the last name of other paths is: no device
// name, nothing that ends in a dot or a space, no refused character, no "." nor "..". It starts
// with a drive ("C:"), a volume ("Volume{...}") or "UNC\server\share"; only its end may be a
// separator. Anything else after "\\?\" ("GLOBALROOT\Device\...") reaches devices.
bool hasOnlyPlainNames(std::wstring_view longPath) {
    std::wstring_view rest;
    if (longPath.starts_with(kLongUncPrefix)) {
        rest = longPath.substr(kLongUncPrefix.size());
        for (int skipped = 0; skipped < 2; ++skipped) {
            const std::size_t cut = rest.find(L'\\');
            if (cut == 0 || rest.empty()) {
                return false;
            }
            rest = cut == std::wstring_view::npos ? std::wstring_view() : rest.substr(cut + 1);
        }
    } else {
        rest = longPath.substr(kLongPrefix.size());
        const std::size_t cut = std::min(rest.find(L'\\'), rest.size());
        const std::wstring_view start = rest.substr(0, cut);
        if (!isDriveName(start) && !isVolumeName(start)) {
            return false;
        }
        rest = rest.substr(std::min(cut + 1, rest.size()));
    }
    if (!rest.empty() && rest.back() == L'\\') {
        rest.remove_suffix(1);
    }
    while (!rest.empty()) {
        const std::size_t cut = std::min(rest.find(L'\\'), rest.size());
        if (!isPlainName(rest.substr(0, cut))) {
            return false;
        }
        rest = rest.substr(std::min(cut + 1, rest.size()));
    }
    return true;
}

// The full form of a wide path with slashes turned into backslashes: "\\?\C:\..." or
// "\\?\UNC\server\share\...".
std::optional<std::wstring> fullLongPath(std::wstring path) {
    std::optional<std::wstring> full = fullLongPathUnchecked(std::move(path));
    return full && hasOnlyPlainNames(*full) ? std::move(full) : std::nullopt;
}

} // namespace

bool isPlainName(std::wstring_view name) {
    if (name.empty() || name == L"." || name == L"..") {
        return false;
    }
    if (std::any_of(name.begin(), name.end(), isRefusedCharacter)) {
        return false;
    }
    if (name.back() == L'.' || name.back() == L' ') {
        return false;
    }
    return !isDeviceName(name);
}

std::optional<std::wstring> fullWidePath(std::string_view programPath) {
    if (programPath.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::wstring> wide = gb18030ToUtf16(programPath);
    return wide ? fullLongPath(std::move(*wide)) : std::nullopt;
}

std::optional<std::wstring> fullWideHostPath(std::string_view hostPath) {
    std::optional<std::wstring> wide = utf8ToUtf16(hostPath);
    return wide ? fullLongPath(std::move(*wide)) : std::nullopt;
}

std::wstring finalPathOf(void* handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length + 1);
    }
    // A drive's root ends in its separator; no other folder does.
    while (!path.empty() && path.back() == L'\\') {
        path.pop_back();
    }
    return path;
}

std::wstring resolvedNameOf(void* handle) {
    // FILE_NAME_INFO holds the length and the name's first character; the name can be as long
    // as the longest path.
    std::vector<char> buffer(sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t));
    auto* information = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
    if (!GetFileInformationByHandleEx(handle, FileNameInfo, information,
                                      static_cast<DWORD>(buffer.size()))) {
        return {};
    }
    return std::wstring(information->FileName, information->FileNameLength / sizeof(wchar_t));
}

std::wstring joinedName(const std::wstring& folder, std::wstring_view name) {
    std::wstring joined = folder;
    if (joined.empty() || joined.back() != L'\\') {
        joined.push_back(L'\\');
    }
    joined.append(name);
    return joined;
}

bool samePath(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace lindquay

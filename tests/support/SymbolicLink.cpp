/*
 * Makes symbolic links and FIFOs, and removes folders without following links, for tests. On
 * Windows builds run under Wine, each call turns the paths into Linux paths through Wine, starts
 * the Linux `ln`, `mkfifo` or `rm`, and then polls the file system until the result shows. A
 * started program gives no handle to wait on, so `waitUntil` is the only sign of completion. Other
 * hosts make the same three calls directly through the standard library and POSIX.
 */
#include "SymbolicLink.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#endif

namespace lindquay::test {

#ifdef _WIN32
namespace {

// Wine's own call for the Linux path of a Windows one.
std::optional<std::string> linuxPath(const std::filesystem::path& path) {
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    // The export is looked up at run time. When kernel32 has no such export, the pointer is null
    // and the caller gets no path.
    const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixFileName == nullptr) {
        return std::nullopt;
    }
    // The path is made absolute first, so a relative one resolves against the current folder
    // before Wine translates it.
    char* name = unixFileName(std::filesystem::absolute(path).c_str());
    if (name == nullptr) {
        return std::nullopt;
    }
    // The text is copied before its buffer is handed back to the process heap.
    std::string result(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// The first call only measures the wide length, and the second fills the string. The quotes keep a
// name with spaces as a single argument, and an empty text becomes `""`.
std::wstring quotedWide(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return L"\"" + wide + L"\"";
}

// Starts a Linux program under Wine; it gives no handle to wait on.
bool startLinuxProgram(const wchar_t* program, std::wstring line) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // True means only that the process started, not that it finished. Callers must poll for the
    // result.
    return CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process);
}

// Tries up to 200 times, 50 ms apart, which is about ten seconds. The condition is checked before
// each sleep, so a result that is already there returns at once, and false comes only after the
// last try.
template <typename Done> bool waitUntil(Done done) {
    for (int tries = 0; tries < 200; ++tries) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

bool makeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    // The link's folder exists, its name does not yet: its Linux path is the folder's and the
    // name.
    const std::optional<std::string> folder = linuxPath(link.parent_path());
    std::optional<std::string> to;
    // An absolute target is translated to its Linux path. A relative one is kept with forward
    // slashes, so `ln` resolves it against the link's folder; for example `sub\a.txt` becomes
    // `sub/a.txt`.
    if (target.is_absolute()) {
        to = linuxPath(target);
    } else {
        const std::u8string relative = target.generic_u8string();
        to = std::string(relative.begin(), relative.end());
    }
    // A failed translation or an empty target makes no link.
    if (!folder || !to || to->empty()) {
        return false;
    }
    const std::u8string name = link.filename().u8string();
    // The command line repeats the program name as its first word, as the program's own name
    // argument.
    if (!startLinuxProgram(L"Z:\\bin\\ln",
                           L"ln -s " + quotedWide(*to) + L" " +
                               quotedWide(*folder + "/" + std::string(name.begin(), name.end())))) {
        return false;
    }
    // `symlink_status` looks at the link itself, so a link whose target is missing still counts as
    // made.
    return waitUntil([&] {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(link, error));
    });
}

bool makeFifo(const std::filesystem::path& path) {
    const std::optional<std::string> folder = linuxPath(path.parent_path());
    const std::u8string name = path.filename().u8string();
    if (!folder ||
        !startLinuxProgram(L"Z:\\usr\\bin\\mkfifo",
                           L"mkfifo " +
                               quotedWide(*folder + "/" + std::string(name.begin(), name.end())))) {
        return false;
    }
    // Wine has no attributes for a FIFO; it is found by listing its folder.
    return waitUntil([&] {
        std::error_code error;
        // If the folder can't be listed, the iterator starts at its end and this try returns
        // false.
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
            if (entry.path().filename() == path.filename()) {
                return true;
            }
        }
        return false;
    });
}

bool removeFolderWithoutFollowingLinks(const std::filesystem::path& folder) {
    const std::optional<std::string> path = linuxPath(folder);
    // The root is refused, so `rm -rf` is never run on `/`.
    if (!path || *path == "/" ||
        !startLinuxProgram(L"Z:\\bin\\rm", L"rm -rf " + quotedWide(*path))) {
        return false;
    }
    // Done once the folder's own path no longer exists. `symlink_status` keeps a link at that path
    // from being looked through.
    return waitUntil([&] {
        std::error_code error;
        return !std::filesystem::exists(std::filesystem::symlink_status(folder, error));
    });
}

#else

bool makeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::error_code error;
    // The error code turns a failure into false instead of an exception.
    std::filesystem::create_symlink(target, link, error);
    return !error;
}

bool makeFifo(const std::filesystem::path& path) {
    // The FIFO is made readable and writable by its owner alone, subject to the umask.
    return mkfifo(path.c_str(), 0600) == 0;
}

bool removeFolderWithoutFollowingLinks(const std::filesystem::path& folder) {
    std::error_code error;
    // Errors are reported through the return value, not thrown.
    std::filesystem::remove_all(folder, error);
    return !error;
}

#endif

} // namespace lindquay::test

/*
 * Gives each test a uniquely named folder under the system's temporary folder and removes the
 * folder with everything in it when the object is destroyed. On Windows, removal goes through
 * `removeFolderWithoutFollowingLinks`. On POSIX, removal works through descriptors relative to
 * each folder. The free helpers convert between UTF-8 text and paths, and read or write whole
 * files as bytes.
 */
#include "TempFolder.h"

#include "text/Encoding.h"

#include "SymbolicLink.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lindquay::test {

TempFolder::TempFolder() {
#ifdef _WIN32
    std::random_device random;
    // Tries up to 100 random names. `create_directory` returns false for a name that already
    // exists, so a collision just moves on to the next name.
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("lindquay-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
        }
    }
    if (m_path.empty()) {
        throw std::runtime_error("cannot make a temporary folder");
    }
#else
    // `mkdtemp` replaces the six X characters in place and creates the folder, so `pattern` ends
    // up holding the final name.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lindquay-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = pattern;
#endif
}

#ifdef _WIN32
TempFolder::~TempFolder() {
    // Only a folder whose name has this prefix is handed to `rm -rf`, so an empty path or a path
    // from elsewhere is never removed.
    if (m_path.filename().wstring().starts_with(L"lindquay-test-")) {
        removeFolderWithoutFollowingLinks(m_path);
    }
}
#else
namespace {

// Removes everything inside the open folder, one name at a time relative to it, so that
// trees deeper than a path can name (which the standard library can't remove) go too.
// Folders are made writable first: tests may leave read-only ones behind.
void removeInside(int folder) {
    // `dup` is needed because `closedir` closes the descriptor it was given, and the caller keeps
    // using `folder` for `unlinkat` and its own `close`.
    DIR* listing = fdopendir(dup(folder));
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // Every name is first unlinked as a non-folder. When that fails, it is treated as a
        // folder; `O_NOFOLLOW` keeps the code from entering through a link.
        if (unlinkat(folder, entry->d_name, 0) == 0) {
            continue;
        }
        const int inside = openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (inside >= 0) {
            // Write and search rights are restored so the folder's entries can be removed.
            fchmod(inside, 0700);
            removeInside(inside);
            close(inside);
        }
        // The emptied folder goes last. Errors are ignored, because a destructor has no way to
        // report them.
        unlinkat(folder, entry->d_name, AT_REMOVEDIR);
    }
    closedir(listing);
}

} // namespace

TempFolder::~TempFolder() {
    // `O_NOFOLLOW` means that if the path were a link, nothing behind it would be emptied.
    if (const int folder = open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW); folder >= 0) {
        fchmod(folder, 0700);
        removeInside(folder);
        close(folder);
    }
    std::error_code ignored;
    // The now-empty top folder is removed, with errors swallowed so the destructor never throws.
    std::filesystem::remove(m_path, ignored);
}

#endif

std::string TempFolder::programPath(const std::string& name) const {
    // An empty name gives the folder itself. `value()` throws when the UTF-8 path has no GB18030
    // form.
    const std::filesystem::path full = name.empty() ? m_path : m_path / utf8Path(name);
    return utf8ToGb18030(utf8Of(full)).value();
}

std::string TempFolder::hostPath(const std::string& name) const {
    return utf8Of(m_path / utf8Path(name));
}

std::filesystem::path utf8Path(std::string_view utf8) {
    // The path is built from `u8string`, so its bytes are read as UTF-8 whatever the narrow code
    // page is.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string genericUtf8Of(const std::filesystem::path& path) {
    const std::u8string utf8 = path.generic_u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream writes in binary and closes at the end of the statement. A failed write
    // is not reported.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace lindquay::test

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lindquay::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder, or a file in it, as a program text (GB18030); `name` is UTF-8.
    std::string programPath(const std::string& name = {}) const;
    // A file in it as a host path; `name` is UTF-8.
    std::string hostPath(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

// A path made from UTF-8, and a path as UTF-8, whatever the host's narrow code page is (on
// Windows a narrow text would be read byte by byte).
std::filesystem::path utf8Path(std::string_view utf8);
std::string utf8Of(const std::filesystem::path& path);
// The same with slashes as separators on every host.
std::string genericUtf8Of(const std::filesystem::path& path);

// Writes a file with the given bytes, creating its folders.
void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

} // namespace lindquay::test

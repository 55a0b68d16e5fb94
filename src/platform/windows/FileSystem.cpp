#include "platform/FileSystem.h"

#include "platform/windows/EntriesInFolder.h"
#include "platform/windows/FolderHandle.h"
#include "platform/windows/OwnedHandle.h"
#include "platform/windows/WidePath.h"
#include "text/Utf16.h"

#include <windows.h>

#include <array>

namespace lindquay {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A file on disk, not a folder, a device, a console or a pipe.
bool isDiskFile(HANDLE file, BY_HANDLE_FILE_INFORMATION& information) {
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool copyContents(HANDLE in, HANDLE out) {
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        for (DWORD done = 0; done < got;) {
            DWORD written = 0;
            if (!WriteFile(out, buffer.data() + done, got - done, &written, nullptr) ||
                written == 0) {
                return false;
            }
            done += written;
        }
    }
}

// The open file is the entry its full path names in the folder that path names, the folder
// reached however it is (through a link too): the last name is no link of its own.
bool isTheNamedEntry(HANDLE file, const std::wstring& path) {
    const std::size_t cut = path.find_last_of(L'\\');
    if (cut == std::wstring::npos) {
        return false;
    }
    const OwnedHandle folder(openFolderLevel(path.substr(0, cut), true));
    const std::wstring folderName = folder ? resolvedNameOf(folder.get()) : std::wstring();
    return !folderName.empty() &&
           samePath(resolvedNameOf(file), joinedName(folderName, path.substr(cut + 1)));
}

// Opens the file the copy goes to: the one that is there, or else a new one that this call
// makes (`made`). Nothing is made before the checks unless nothing is there: a link that
// points nowhere is there too, and is neither opened nor gone through.
HANDLE openCopyTarget(const std::wstring& path, bool& made) {
    constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    made = false;
    // Something may appear between the two calls, or go: one more round looks again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const HANDLE existing = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, kFlags, nullptr);
        if (existing != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_NOT_FOUND) {
            return existing;
        }
        const HANDLE created = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                           nullptr, CREATE_NEW, kFlags, nullptr);
        const DWORD error = GetLastError();
        if (created != INVALID_HANDLE_VALUE ||
            (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)) {
            made = created != INVALID_HANDLE_VALUE;
            return created;
        }
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace

bool createFolder(std::string_view path) {
    const std::optional<std::wstring> wide = path.empty() ? std::nullopt : fullWidePath(path);
    return wide && CreateDirectoryW(wide->c_str(), nullptr);
}

bool isReadableFile(std::string_view path) {
    const std::optional<std::wstring> wide = path.empty() ? std::nullopt : fullWidePath(path);
    if (!wide) {
        return false;
    }
    // A device or a pipe of that name is no file: reading it could block the window for good.
    const OwnedHandle file(CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    return file && isDiskFile(file.get(), information);
}

bool copyFile(std::string_view source, std::string_view target) {
    const std::optional<std::wstring> from = source.empty() ? std::nullopt : fullWidePath(source);
    const std::optional<std::wstring> to = target.empty() ? std::nullopt : fullWidePath(target);
    if (!from || !to) {
        return false;
    }
    const OwnedHandle in(CreateFileW(from->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    BY_HANDLE_FILE_INFORMATION inInformation{};
    if (!in || !isDiskFile(in.get(), inInformation)) {
        return false;
    }
    // The target is never a link (the file it points to could be anywhere), and it is cut only
    // once it is known to be a file on disk other than the source.
    bool made = false;
    const OwnedHandle out(openCopyTarget(*to, made));
    BY_HANDLE_FILE_INFORMATION outInformation{};
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool copied =
        out && isDiskFile(out.get(), outInformation) &&
        GetFileInformationByHandleEx(out.get(), FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
        isTheNamedEntry(out.get(), *to) &&
        !(outInformation.dwVolumeSerialNumber == inInformation.dwVolumeSerialNumber &&
          outInformation.nFileIndexHigh == inInformation.nFileIndexHigh &&
          outInformation.nFileIndexLow == inInformation.nFileIndexLow) &&
        SetEndOfFile(out.get()) && copyContents(in.get(), out.get());
    // A failed copy leaves no file of its own behind.
    if (!copied && made) {
        removeOpenEntry(out.get());
    }
    return copied;
}

} // namespace lindquay

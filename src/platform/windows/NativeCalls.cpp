/*
 * Finds three ntdll calls at run time and wraps two uses of them: opening an entry by a name
 * relative to an open folder, and asking where an open entry is. get looks the calls up once, into
 * a static shared by every caller, and answers null when any call is missing, so the methods call
 * through the stored pointers unchecked. placeName picks its query by whether ntdll exports Wine's
 * version call. Both queries go through askForName, which tries a small stack buffer before a
 * large heap one.
 */
#include "platform/windows/NativeCalls.h"

#include <windows.h>

#include <winternl.h>

#include <cstddef>
#include <vector>

namespace lindquay {
namespace {

using CreateFileCall = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK,
                                        PLARGE_INTEGER, ULONG, ULONG, ULONG, ULONG, PVOID, ULONG);
using QueryInformationFileCall = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG,
                                                  FILE_INFORMATION_CLASS);
using QueryObjectCall = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);

constexpr ULONG kCaseInsensitive = 0x40; // OBJ_CASE_INSENSITIVE
constexpr ULONG kDontReparse = 0x1000;   // OBJ_DONT_REPARSE, Windows 10 1803 and later
constexpr int kNormalizedNameClass = 48; // FileNormalizedNameInformation, Windows 8 and later
constexpr int kObjectNameClass = 1;      // ObjectNameInformation

constexpr long kBufferOverflow = static_cast<long>(0x80000005L);
constexpr long kInfoLengthMismatch = static_cast<long>(0xC0000004L);
constexpr long kBufferTooSmall = static_cast<long>(0xC0000023L);

// The longest name the system gives: a path of 32,767 characters and what comes before it.
constexpr std::size_t kLongestName = 32767 * sizeof(wchar_t) + 64;

void* lookUp(HMODULE module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

bool wantsMoreRoom(long answer) {
    return answer == kBufferOverflow || answer == kInfoLengthMismatch || answer == kBufferTooSmall;
}

// Asks `query` for a name into a buffer that fits most paths, and into one that fits the
// longest when it does not; `read` takes the name out of the filled buffer.
template <typename Query, typename Read> std::wstring askForName(Query query, Read read) {
    // Aligned so the buffer can be read as the UNICODE_STRING or FILE_NAME_INFORMATION the queries
    // write into it.
    alignas(8) unsigned char small[2048];
    long answer = query(small, static_cast<ULONG>(sizeof small));
    if (answer == status::kSuccess) {
        return read(small);
    }
    // Only the three too-small statuses are worth a second try. Any other failure means the system
    // can't tell, and the answer is empty.
    if (!wantsMoreRoom(answer)) {
        return {};
    }
    // Whole max_align_t elements keep the buffer aligned for the structures read from it, rounded
    // up past kLongestName. With 8-byte elements, 65,598 / 8 = 8,199, plus one gives 8,200
    // elements, or 65,600 bytes.
    std::vector<std::max_align_t> large(kLongestName / sizeof(std::max_align_t) + 1);
    auto* buffer = reinterpret_cast<unsigned char*>(large.data());
    answer = query(buffer, static_cast<ULONG>(large.size() * sizeof(std::max_align_t)));
    return answer == status::kSuccess ? read(buffer) : std::wstring();
}

} // namespace

const NativeCalls* NativeCalls::get() {
    // Initialized once, on the first call, even across threads. A lookup that failed stays failed
    // for the life of the process.
    static const NativeCalls calls = [] {
        NativeCalls found;
        if (const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
            found.m_createFile = lookUp(ntdll, "NtCreateFile");
            found.m_queryInformationFile = lookUp(ntdll, "NtQueryInformationFile");
            found.m_queryObject = lookUp(ntdll, "NtQueryObject");
            found.m_wine = lookUp(ntdll, "wine_get_version") != nullptr;
        }
        return found;
    }();
    const bool complete = calls.m_createFile != nullptr &&
                          calls.m_queryInformationFile != nullptr && calls.m_queryObject != nullptr;
    return complete ? &calls : nullptr;
}

long NativeCalls::createRelative(void* folder, std::wstring_view name, unsigned long access,
                                 unsigned long share, unsigned long disposition,
                                 unsigned long options, void*& handle) const {
    // Set to invalid from the start, so the caller sees no handle on every failed path, the early
    // refusal included.
    handle = INVALID_HANDLE_VALUE;
    // UNICODE_STRING counts bytes in a 16-bit Length. A longer name would be cut by the cast
    // below, so it is refused with kInvalidParameter instead.
    if (name.size() * sizeof(wchar_t) > 0xFFFE) {
        return status::kInvalidParameter;
    }
    UNICODE_STRING objectName{};
    objectName.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    objectName.MaximumLength = objectName.Length;
    objectName.Buffer = const_cast<wchar_t*>(name.data());
    OBJECT_ATTRIBUTES attributes{};
    attributes.Length = sizeof attributes;
    attributes.RootDirectory = folder;
    attributes.ObjectName = &objectName;
    attributes.Attributes = kCaseInsensitive | kDontReparse;
    IO_STATUS_BLOCK io{};
    HANDLE opened = nullptr;
    const auto create = reinterpret_cast<CreateFileCall>(m_createFile);
    // SYNCHRONIZE goes with FILE_SYNCHRONOUS_IO_NONALERT, which needs it for a synchronous handle.
    // No allocation size and no extended attributes are passed.
    const long answer =
        create(&opened, access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL,
               share, disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (answer == status::kSuccess) {
        handle = opened;
    }
    return answer;
}

std::wstring NativeCalls::placeName(void* handle) const {
    if (m_wine) {
        const auto queryObject = reinterpret_cast<QueryObjectCall>(m_queryObject);
        return askForName(
            [&](unsigned char* buffer, ULONG size) {
                // The needed size is not used: askForName sizes its second buffer by kLongestName.
                ULONG needed = 0;
                return static_cast<long>(
                    queryObject(handle, static_cast<OBJECT_INFORMATION_CLASS>(kObjectNameClass),
                                buffer, size, &needed));
            },
            [](const unsigned char* buffer) {
                const auto* name = reinterpret_cast<const UNICODE_STRING*>(buffer);
                // Length is in bytes and the name need not end in a null, so the copy takes
                // exactly Length / sizeof(wchar_t) characters.
                return std::wstring(name->Buffer, name->Length / sizeof(wchar_t));
            });
    }
    const auto queryFile = reinterpret_cast<QueryInformationFileCall>(m_queryInformationFile);
    return askForName(
        [&](unsigned char* buffer, ULONG size) {
            IO_STATUS_BLOCK io{};
            return static_cast<long>(
                queryFile(handle, &io, buffer, size,
                          static_cast<FILE_INFORMATION_CLASS>(kNormalizedNameClass)));
        },
        [](const unsigned char* buffer) {
            const auto* name = reinterpret_cast<const FILE_NAME_INFORMATION*>(buffer);
            return std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t));
        });
}

} // namespace lindquay

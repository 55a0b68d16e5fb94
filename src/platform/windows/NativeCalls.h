#pragma once

#include <string>
#include <string_view>

// The native calls of ntdll that make and prove entries relative to an open folder. They are
// looked up at run time: the program also starts on Windows 7, whose headers declare none of
// them, and on systems that lack one the host goes the careful way instead.
namespace lindquay {

// NTSTATUS values the host tells apart.
namespace status {
constexpr long kSuccess = 0;
constexpr long kInvalidParameter = static_cast<long>(0xC000000DL);
constexpr long kObjectNameNotFound = static_cast<long>(0xC0000034L);
constexpr long kObjectNameCollision = static_cast<long>(0xC0000035L);
constexpr long kObjectPathNotFound = static_cast<long>(0xC000003AL);
} // namespace status

class NativeCalls {
public:
    // The process's calls; null when ntdll lacks one of them.
    static const NativeCalls* get();

    // NtCreateFile with the name relative to the open folder `folder`, matched without regard to
    // case as Windows matches names, and with OBJ_DONT_REPARSE, so that a system that knows the
    // flag refuses any reparse point on the way (a link, a junction, a mount point). `handle`
    // is set when the answer is kSuccess.
    long createRelative(void* folder, std::wstring_view name, unsigned long access,
                        unsigned long share, unsigned long disposition, unsigned long options,
                        void*& handle) const;

    // Where the system says the open entry is, in the one form that proves its place: on
    // Windows (8 and later) its normalized name on its volume, every name spelled long; under
    // Wine the full name of the entry on the Linux side, every link resolved, as Wine reports it
    // for any open entry. Empty when the system can't tell.
    std::wstring placeName(void* handle) const;

    // Wine takes OBJ_DONT_REPARSE without acting on it and shows a link of the Linux side only
    // by the place it leads to: there the place name alone proves an entry's place.
    bool isWine() const { return m_wine; }

private:
    NativeCalls() = default;

    void* m_createFile = nullptr;
    void* m_queryInformationFile = nullptr;
    void* m_queryObject = nullptr;
    bool m_wine = false;
};

} // namespace lindquay

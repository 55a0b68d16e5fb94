/*
 * Builds the hidden name for narrow and wide paths from one template: a dot before the last name,
 * then a dot and 12 hex digits of the number after it.
 */
#include "platform/HiddenName.h"

#include "platform/HostPath.h"

#include <type_traits>

namespace lindquay {
namespace {

constexpr int kDigitCount = 12;

// The unsigned cast keeps a signed char byte of 0x80 or more from being narrowed onto an ASCII
// separator.
template <typename Char> bool isHostSeparator(Char c) {
    // Every separator is ASCII: no other unit may be narrowed onto one.
    return static_cast<std::make_unsigned_t<Char>>(c) < 0x80 &&
           kHostSeparators.find(static_cast<char>(c)) != std::string_view::npos;
}

template <typename Char>
std::basic_string<Char> hiddenNameOf(std::basic_string_view<Char> path, std::uint64_t number) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::size_t nameStart = path.size();
    // With no separator, nameStart reaches 0 and the whole path is the name.
    while (nameStart > 0 && !isHostSeparator(path[nameStart - 1])) {
        --nameStart;
    }
    std::basic_string<Char> hidden(path.substr(0, nameStart));
    hidden.push_back(Char('.'));
    hidden.append(path.substr(nameStart));
    hidden.push_back(Char('.'));
    // Lowest digit first, 12 digits, so bits above 48 are dropped. With the slash as separator,
    // "a/b" and 0x1A give "a/.b.a10000000000".
    for (int digit = 0; digit < kDigitCount; ++digit) {
        hidden.push_back(Char(kDigits[number & 0xF]));
        number >>= 4;
    }
    return hidden;
}

} // namespace

std::string hiddenNameBeside(std::string_view path, std::uint64_t number) {
    return hiddenNameOf(path, number);
}

std::wstring hiddenNameBeside(std::wstring_view path, std::uint64_t number) {
    return hiddenNameOf(path, number);
}

} // namespace lindquay

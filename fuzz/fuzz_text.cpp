// The text conversions and the double-byte-aware search and split.
#include "text/DoubleByteText.h"
#include "text/Encoding.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace lindquay;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Well-formed UTF-8: shortest forms of U+0000 to U+10FFFF, no surrogate halves.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = b < 0x80   ? 1
                                   : b < 0xC0 ? 0
                                   : b < 0xE0 ? 2
                                   : b < 0xF0 ? 3
                                   : b < 0xF8 ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        char32_t codePoint = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (c & 0x3F);
        }
        const char32_t shortest = length == 1   ? 0
                                  : length == 2 ? 0x80
                                  : length == 3 ? 0x800
                                                : 0x10000;
        if (codePoint < shortest || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint < 0xE000)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool isBoundary(std::string_view text, std::size_t offset) {
    std::size_t i = 0;
    while (i < offset) {
        i += isLeadByte(text[i]) ? 2 : 1;
    }
    return i == offset;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Program text -> UTF-8 -> program text gives back the same bytes.
    if (const auto utf8 = gb18030ToUtf8(input)) {
        check(isUtf8(*utf8));
        const auto back = utf8ToGb18030(*utf8);
        check(back.has_value() && *back == input);
    }
    // Only well-formed UTF-8 converts, and it comes back as it was.
    if (const auto programText = utf8ToGb18030(input)) {
        check(isUtf8(input));
        const auto back = gb18030ToUtf8(*programText);
        check(back.has_value() && *back == input);
    }
    check(isUtf8(gb18030ToUtf8Lossy(input)));
    check(gb18030ToUtf8(utf8ToGb18030Lossy(input)).has_value());

    // A four-byte character reads as two pairs whose second bytes are digits: no separator
    // the scan finds in a valid text lies inside a character.
    if (const auto utf8 = gb18030ToUtf8(input)) {
        check(std::count(utf8->begin(), utf8->end(), '\\') ==
              static_cast<std::ptrdiff_t>(splitAtSeparators(input).size() - 1 -
                                          std::count(utf8->begin(), utf8->end(), '/')));
    }

    // Search: a match is on a character boundary, and there is none before it.
    const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
    const std::string_view text = input.substr(cut);
    const std::string_view part = input.substr(0, std::min<std::size_t>(cut, 4));
    const int found = findText(text, part);
    for (std::size_t i = 0; i < text.size(); i += isLeadByte(text[i]) ? 2 : 1) {
        if (text.substr(i, part.size()) == part && !part.empty()) {
            check(found == static_cast<int>(i) + 1);
            break;
        }
    }
    if (found > 0) {
        check(isBoundary(text, static_cast<std::size_t>(found - 1)));
        check(text.substr(static_cast<std::size_t>(found - 1), part.size()) == part);
    }

    // Split: the pieces joined by backslashes give the text without one trailing separator.
    std::string joined;
    const auto pieces = splitAtBackslashes(input);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        joined += (i > 0 ? "\\" : "") + std::string(pieces[i]);
    }
    std::string expected(input);
    if (!expected.empty() && lastBackslash(expected) == expected.size() - 1) {
        expected.pop_back();
    }
    check(joined == expected);
    return 0;
}

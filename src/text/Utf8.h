#pragma once

#include <cstddef>
#include <string_view>

// Reading and writing one UTF-8 sequence, shared by the conversions to and from the program's
// code page and UTF-16. Inline: every row read from the database goes through them.
namespace lindquay {

inline bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Writes the UTF-8 form of a code point and answers the position after it.
inline char* writeUtf8(char* out, char32_t codePoint) {
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// Reads one well-formed UTF-8 sequence at `i` into a code point and answers its length; 0 for
// anything else: a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate half, a code point past U+10FFFF. Every row read from the database goes through
// here, so each length has its own straight path.
inline std::size_t readUtf8(std::string_view utf8, std::size_t i, char32_t& codePoint) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data()) + i;
    const std::size_t left = utf8.size() - i;
    const unsigned lead = bytes[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead < 0xC2) {
        return 0;
    }
    if (lead < 0xE0) {
        if (left < 2 || !isContinuation(bytes[1])) {
            return 0;
        }
        codePoint = ((lead & 0x1F) << 6) | (bytes[1] & 0x3F);
        return 2;
    }
    if (lead < 0xF0) {
        if (left < 3 || !isContinuation(bytes[1]) || !isContinuation(bytes[2])) {
            return 0;
        }
        codePoint = ((lead & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
        const bool overlongOrSurrogate =
            codePoint < 0x800 || (codePoint >= 0xD800 && codePoint < 0xE000);
        return overlongOrSurrogate ? 0 : 3;
    }
    if (lead < 0xF5) {
        if (left < 4 || !isContinuation(bytes[1]) || !isContinuation(bytes[2]) ||
            !isContinuation(bytes[3])) {
            return 0;
        }
        codePoint = ((lead & 0x07) << 18) | ((bytes[1] & 0x3F) << 12) | ((bytes[2] & 0x3F) << 6) |
                    (bytes[3] & 0x3F);
        return codePoint < 0x10000 || codePoint > 0x10FFFF ? 0 : 4;
    }
    return 0;
}

} // namespace lindquay

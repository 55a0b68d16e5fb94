#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace lindquay {

// GB18030, the program's code page, in its 2022 edition exactly: every Unicode scalar value has
// one form and every form one scalar value. Its tables are generated at build time
// (Gb18030Tables.h) and pinned by a digest, so every host converts alike, and converting a text
// is a table lookup per character. GB18030 keeps every byte sequence of code page 936 (GBK)
// except the lone byte 0x80, and gives every other character four bytes:
//   - one byte below 0x80;
//   - two bytes: lead 0x81-0xFE, second byte 0x40-0x7E or 0x80-0xFE (0x5C, the backslash, too);
//   - four bytes: 0x81-0xFE, a digit 0x30-0x39, 0x81-0xFE, a digit. Their linear index counts
//     the Basic Multilingual Plane's remaining characters from 0x81308130 and the supplementary
//     planes, one after another, from 0x90308130 (U+10000) to 0xE3329A35 (U+10FFFF).
// The bytes 0x80 and 0xFF start no character.
// Thread-safe; the lookup tables are built on first use (well under a millisecond) and live for
// the whole run.
class Gb18030 {
public:
    static const Gb18030& instance();

    // Reads one character at `i` of a text in this code page: answers its length (1, 2 or 4),
    // or 0 when it is no character, and sets `codePoint`.
    std::size_t read(std::string_view text, std::size_t i, char32_t& codePoint) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + i;
        if (bytes[0] < 0x80) {
            codePoint = bytes[0];
            return 1;
        }
        const std::size_t left = text.size() - i;
        if (left < 2) {
            return 0;
        }
        if (bytes[1] >= 0x30 && bytes[1] <= 0x39) {
            codePoint = left >= 4 ? fourByte(bytes) : 0;
            return codePoint != 0 ? 4 : 0;
        }
        codePoint = doubleByte(bytes[0], bytes[1]);
        return codePoint != 0 ? 2 : 0;
    }

    // The code point of a two-byte character; 0 when the pair is no character.
    char32_t doubleByte(unsigned char lead, unsigned char trail) const {
        return m_double[(lead << 8) | trail];
    }
    // The code point of a four-byte character; 0 when the bytes are no character.
    char32_t fourByte(const unsigned char* bytes) const;

    // Writes the form of a code point (U+0001 to U+10FFFF) to `out`, which has room for four
    // bytes, and answers its length; 0 for a surrogate half, which is no scalar value.
    std::size_t encode(char32_t codePoint, char* out) const;
    // The same, inline, for the usual case of a character of two bytes; anything else goes to
    // encode.
    std::size_t encodeUsual(char32_t codePoint, char* out) const {
        if (codePoint >= 0x80 && codePoint < 0x10000) {
            const std::uint32_t form = m_encodeBmp[codePoint];
            if (form != 0 && (form & kFourByteMark) == 0) {
                out[0] = static_cast<char>(form >> 8);
                out[1] = static_cast<char>(form & 0xFF);
                return 2;
            }
        }
        return encode(codePoint, out);
    }

private:
    Gb18030();

    // Code points of U+0080 to U+FFFF by their form: lead << 8 | trail for two bytes; four
    // bytes are marked by kFourByteMark and hold their linear index.
    static constexpr std::uint32_t kFourByteMark = 0x80000000;

    std::unique_ptr<char32_t[]> m_double;         // by lead << 8 | trail
    std::unique_ptr<std::uint32_t[]> m_encodeBmp; // by code unit
};

} // namespace lindquay

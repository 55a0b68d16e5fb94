#include "text/Gb18030.h"

#include "text/IconvConverter.h"

#include <string>

namespace lindquay {
namespace {

// Four-byte forms of the Basic Multilingual Plane: linear indexes 0 to 39419
// (0x81308130 to 0x8431A439).
constexpr std::uint32_t kBmpFourByteCount = 39420;
// The linear index of 0x90308130, the form of U+10000; the supplementary planes follow in order.
constexpr std::uint32_t kSupplementaryStart = 189000;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool isDigit(unsigned char byte) {
    return byte >= 0x30 && byte <= 0x39;
}

bool isLead(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

std::uint32_t linearIndex(const unsigned char* bytes) {
    return ((static_cast<std::uint32_t>(bytes[0] - 0x81) * 10 + (bytes[1] - 0x30)) * 126 +
            (bytes[2] - 0x81)) *
               10 +
           (bytes[3] - 0x30);
}

void writeFourByte(std::uint32_t index, char* out) {
    out[3] = static_cast<char>(0x30 + index % 10);
    index /= 10;
    out[2] = static_cast<char>(0x81 + index % 126);
    index /= 126;
    out[1] = static_cast<char>(0x30 + index % 10);
    index /= 10;
    out[0] = static_cast<char>(0x81 + index);
}

// The code point of one converted character, or 0 when it is not exactly one.
char32_t onlyCodePoint(const std::string& utf32le) {
    if (utf32le.size() != 4) {
        return 0;
    }
    char32_t codePoint = 0;
    for (int i = 3; i >= 0; --i) {
        codePoint =
            (codePoint << 8) | static_cast<unsigned char>(utf32le[static_cast<std::size_t>(i)]);
    }
    return codePoint;
}

// The form iconv gives a code point: lead << 8 | trail for two bytes, the linear index marked
// for four; 0 when it has none.
std::uint32_t formOf(IconvConverter& encode, char32_t codePoint, std::uint32_t fourByteMark) {
    const std::string utf32{static_cast<char>(codePoint & 0xFF),
                            static_cast<char>((codePoint >> 8) & 0xFF), '\0', '\0'};
    std::string bytes;
    if (!encode.convert(utf32, bytes, IconvConverter::OnInvalid::Fail)) {
        return 0;
    }
    const auto* form = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() == 2) {
        return static_cast<std::uint32_t>((form[0] << 8) | form[1]);
    }
    if (bytes.size() == 4) {
        return fourByteMark | linearIndex(form);
    }
    return 0;
}

} // namespace

const Gb18030& Gb18030::instance() {
    static const Gb18030 table;
    return table;
}

Gb18030::Gb18030()
    : m_double(new char16_t[65536]()), m_fourByteBmp(new char16_t[kBmpFourByteCount]()),
      m_encodeBmp(new std::uint32_t[65536]()) {
    IconvConverter encode("UTF-32LE", "GB18030");
    for (char32_t unit = 0x80; unit < 0x10000; ++unit) {
        if (unit < 0xD800 || unit >= 0xE000) {
            m_encodeBmp[unit] = formOf(encode, unit, kFourByteMark);
        }
    }
    // A form decodes only to the code point whose form it is: every text then converts to
    // UTF-8 and back to its own bytes.
    IconvConverter decode("GB18030", "UTF-32LE");
    std::string utf32;
    const auto decodeInto = [&](const std::string& form, std::uint32_t key) -> char16_t {
        if (!decode.convert(form, utf32, IconvConverter::OnInvalid::Fail)) {
            return 0;
        }
        const char32_t codePoint = onlyCodePoint(utf32);
        return codePoint >= 0x80 && codePoint < 0x10000 && m_encodeBmp[codePoint] == key
                   ? static_cast<char16_t>(codePoint)
                   : 0;
    };
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            m_double[(lead << 8) | trail] = decodeInto(pair, (lead << 8) | trail);
        }
    }
    char form[4];
    for (std::uint32_t index = 0; index < kBmpFourByteCount; ++index) {
        writeFourByte(index, form);
        m_fourByteBmp[index] = decodeInto(std::string(form, 4), kFourByteMark | index);
    }
}

char32_t Gb18030::fourByte(const unsigned char* bytes) const {
    if (!isLead(bytes[0]) || !isDigit(bytes[1]) || !isLead(bytes[2]) || !isDigit(bytes[3])) {
        return 0;
    }
    const std::uint32_t index = linearIndex(bytes);
    if (index < kBmpFourByteCount) {
        return m_fourByteBmp[index];
    }
    if (index < kSupplementaryStart) {
        return 0;
    }
    const char32_t codePoint = kFirstSupplementary + (index - kSupplementaryStart);
    return codePoint <= kLastCodePoint ? codePoint : 0;
}

std::size_t Gb18030::encode(char32_t codePoint, char* out) const {
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return codePoint == 0 ? 0 : 1;
    }
    if (codePoint >= kFirstSupplementary) {
        if (codePoint > kLastCodePoint) {
            return 0;
        }
        writeFourByte(kSupplementaryStart + (codePoint - kFirstSupplementary), out);
        return 4;
    }
    const std::uint32_t form = m_encodeBmp[codePoint];
    if (form == 0) {
        return 0;
    }
    if ((form & kFourByteMark) != 0) {
        writeFourByte(form & ~kFourByteMark, out);
        return 4;
    }
    out[0] = static_cast<char>(form >> 8);
    out[1] = static_cast<char>(form & 0xFF);
    return 2;
}

} // namespace lindquay

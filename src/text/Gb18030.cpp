/*
 * Builds two lookup tables once per run from the generated GB18030 tables, and uses them to decode
 * four-byte forms and to encode code points; two-byte decoding reads the first table inline.
 * Four-byte forms of the supplementary planes are never stored: their code point follows from the
 * linear index by subtraction.
 */
#include "text/Gb18030.h"

#include "text/Gb18030Tables.h"

#include <array>
#include <cstring>

namespace lindquay {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool isDigit(unsigned char byte) {
    return byte >= 0x30 && byte <= 0x39;
}

bool isLead(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

void writeFourByte(std::uint32_t index, char* out) {
    const std::array<unsigned char, 4> bytes = gb18030::fourByteForm(index);
    std::memcpy(out, bytes.data(), bytes.size());
}

} // namespace

const Gb18030& Gb18030::instance() {
    static const Gb18030 table;
    return table;
}

// Both arrays start zeroed, so a zero entry means no character or no form. kFourByteMark keeps
// linear index 0 (0x81308130) apart from that zero.
Gb18030::Gb18030() : m_double(new char32_t[65536]()), m_encodeBmp(new std::uint32_t[65536]()) {
    using namespace gb18030;
    for (unsigned lead = 0; lead < kLeadCount; ++lead) {
        for (unsigned trail = 0; trail < kTrailCount; ++trail) {
            const unsigned form = ((kFirstLead + lead) << 8) | (kFirstTrail + trail);
            const char16_t codePoint = kDoubleByte[lead * kTrailCount + trail];
            m_double[form] = codePoint;
            if (codePoint != 0) {
                m_encodeBmp[codePoint] = form;
            }
        }
    }
    for (std::uint32_t index = 0; index < kBmpFourByteCount; ++index) {
        if (const char16_t codePoint = kFourByteBmp[index]; codePoint != 0) {
            m_encodeBmp[codePoint] = kFourByteMark | index;
        }
    }
}

char32_t Gb18030::fourByte(const unsigned char* bytes) const {
    if (!isLead(bytes[0]) || !isDigit(bytes[1]) || !isLead(bytes[2]) || !isDigit(bytes[3])) {
        return 0;
    }
    const std::uint32_t index = gb18030::fourByteIndex({bytes[0], bytes[1], bytes[2], bytes[3]});
    if (index < gb18030::kBmpFourByteCount) {
        return gb18030::kFourByteBmp[index];
    }
    // Indexes from 39420 up to 189000 name no character. From 189000 on, each index is the next
    // code point: 0x90308130 is index ((15*10+0)*126+0)*10+0 = 189000, which is U+10000.
    if (index < gb18030::kSupplementaryStart) {
        return 0;
    }
    const char32_t codePoint = kFirstSupplementary + (index - gb18030::kSupplementaryStart);
    return codePoint <= kLastCodePoint ? codePoint : 0;
}

std::size_t Gb18030::encode(char32_t codePoint, char* out) const {
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        // U+0000 writes its byte but answers 0, so a caller that keeps zero bytes must handle them
        // before calling.
        return codePoint == 0 ? 0 : 1;
    }
    if (codePoint >= kFirstSupplementary) {
        if (codePoint > kLastCodePoint) {
            return 0;
        }
        writeFourByte(gb18030::kSupplementaryStart + (codePoint - kFirstSupplementary), out);
        return 4;
    }
    const std::uint32_t form = m_encodeBmp[codePoint];
    // Zero here is a surrogate half, which no table entry holds.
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

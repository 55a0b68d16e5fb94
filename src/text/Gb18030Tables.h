#pragma once

#include <cstddef>
#include <cstdint>

// The decoding tables of GB18030, generated at build time from glibc's converter
// (tables/GenerateGb18030Tables.cpp). A 0 entry is no character.
namespace lindquay::gb18030 {

// Two-byte forms: lead 0x81-0xFE, second byte 0x40-0xFE.
inline constexpr unsigned kFirstLead = 0x81;
inline constexpr unsigned kLeadCount = 0xFE - 0x81 + 1;
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr unsigned kTrailCount = 0xFE - 0x40 + 1;
// The code point of each two-byte form, by (lead - kFirstLead) * kTrailCount + trail - kFirstTrail.
extern const char16_t kDoubleByte[kLeadCount * kTrailCount];

// Four-byte forms of the Basic Multilingual Plane: linear indexes 0 to 39419
// (0x81308130 to 0x8431A439).
inline constexpr std::uint32_t kBmpFourByteCount = 39420;
// The code point of each, by linear index.
extern const char16_t kFourByteBmp[kBmpFourByteCount];

// The two-byte forms whose characters lie beyond the Basic Multilingual Plane (FE51 is
// U+20087), with room to spare; unused entries are zero. Their four-byte forms by arithmetic
// decode to nothing, so each text keeps one spelling.
struct DoubleByteSupplementary {
    std::uint16_t form; // lead << 8 | trail
    char32_t codePoint;
};
inline constexpr std::size_t kDoubleByteSupplementaryCount = 16;
extern const DoubleByteSupplementary kDoubleByteSupplementary[kDoubleByteSupplementaryCount];

} // namespace lindquay::gb18030

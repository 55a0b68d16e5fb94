#pragma once

#include <cstddef>
#include <cstdint>

// The decoding tables of GB18030, the 2022 edition, generated at build time
// (tables/GenerateGb18030Tables.cpp). Every entry holds a character: the edition maps every
// two-byte form and every four-byte form of the Basic Multilingual Plane one-to-one onto the
// plane's scalar values from U+0080, and the supplementary planes by arithmetic alone.
namespace lindquay::gb18030 {

// Two-byte forms: lead 0x81-0xFE, second byte 0x40-0xFE but 0x7F.
inline constexpr unsigned kFirstLead = 0x81;
inline constexpr unsigned kLeadCount = 0xFE - 0x81 + 1;
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr unsigned kTrailCount = 0xFE - 0x40 + 1;
// The code point of each two-byte form, by (lead - kFirstLead) * kTrailCount + trail - kFirstTrail;
// 0 for the trail 0x7F, which is no form.
extern const char16_t kDoubleByte[kLeadCount * kTrailCount];

// Four-byte forms of the Basic Multilingual Plane: linear indexes 0 to 39419
// (0x81308130 to 0x8431A439).
inline constexpr std::uint32_t kBmpFourByteCount = 39420;
// The code point of each, by linear index.
extern const char16_t kFourByteBmp[kBmpFourByteCount];

} // namespace lindquay::gb18030

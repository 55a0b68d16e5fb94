#pragma once

#include <array>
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

// Four-byte forms: first and third bytes 0x81-0xFE, second and fourth 0x30-0x39, counted by a
// linear index from 0x81308130 (index 0) on, the last byte fastest.
inline constexpr std::uint32_t fourByteIndex(std::array<unsigned char, 4> bytes) {
    return ((static_cast<std::uint32_t>(bytes[0] - 0x81) * 10 + (bytes[1] - 0x30)) * 126 +
            (bytes[2] - 0x81)) *
               10 +
           (bytes[3] - 0x30);
}

// The bytes of the four-byte form of linear index `index`.
inline constexpr std::array<unsigned char, 4> fourByteForm(std::uint32_t index) {
    std::array<unsigned char, 4> bytes{};
    bytes[3] = static_cast<unsigned char>(0x30 + index % 10);
    index /= 10;
    bytes[2] = static_cast<unsigned char>(0x81 + index % 126);
    index /= 126;
    bytes[1] = static_cast<unsigned char>(0x30 + index % 10);
    index /= 10;
    bytes[0] = static_cast<unsigned char>(0x81 + index);
    return bytes;
}

static_assert(fourByteIndex({0x81, 0x30, 0x81, 0x30}) == 0);
static_assert(fourByteForm(39419) == std::array<unsigned char, 4>{0x84, 0x31, 0xA4, 0x39});

// The linear index of 0x90308130, the form of U+10000; the supplementary planes follow in
// order, each code point's form by arithmetic alone.
inline constexpr std::uint32_t kSupplementaryStart = 189000;

// Four-byte forms of the Basic Multilingual Plane: linear indexes 0 to 39419
// (0x81308130 to 0x8431A439).
inline constexpr std::uint32_t kBmpFourByteCount = 39420;
// The code point of each, by linear index.
extern const char16_t kFourByteBmp[kBmpFourByteCount];

} // namespace lindquay::gb18030

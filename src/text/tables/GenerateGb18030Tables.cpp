// Writes the decoding tables of GB18030, the 2022 edition, that the program compiles in:
//     lindquay-gb18030-tables OUTPUT.cpp
// The bulk comes from the build machine's glibc iconv: a form is taken when it decodes to the
// code point whose form it is. glibc's releases differ on a few dozen forms (the characters
// the editions moved out of the private-use area), so those are set from the edition's own
// list below, whatever the host says; then the tables must be one-to-one, or the build stops.
// So every build (the Windows one too, whose hosts may have no GB18030 converter) converts
// exactly alike; a test pins a digest of the whole mapping.
#include "text/Gb18030Tables.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

using namespace lindquay::gb18030;

// One direction of iconv; a failed conversion gives nothing.
class Converter {
public:
    Converter(const char* from, const char* to) : m_handle(iconv_open(to, from)) {
        if (m_handle == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "iconv cannot convert from %s to %s\n", from, to);
            std::exit(1);
        }
    }
    ~Converter() { iconv_close(m_handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string convert(const std::string& input) {
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        char buffer[32];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(m_handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(m_handle, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            return {};
        }
        return std::string(buffer, out);
    }

private:
    iconv_t m_handle;
};

std::string utf32le(char32_t codePoint) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The one code point above ASCII that `form` decodes to and that encodes back to `form`; 0
// otherwise.
char32_t roundTripCodePoint(Converter& decode, Converter& encode, const std::string& form) {
    const std::string unit = decode.convert(form);
    if (unit.size() != 4) {
        return 0;
    }
    char32_t codePoint = 0;
    for (int i = 3; i >= 0; --i) {
        codePoint =
            (codePoint << 8) | static_cast<unsigned char>(unit[static_cast<std::size_t>(i)]);
    }
    if (codePoint < 0x80 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000)) {
        return 0;
    }
    return encode.convert(utf32le(codePoint)) == form ? codePoint : 0;
}

// The linear index of a four-byte form given as its bytes, e.g. 0x84318236.
std::uint32_t linearIndex(std::uint32_t bytes) {
    return fourByteIndex(
        {static_cast<unsigned char>(bytes >> 24), static_cast<unsigned char>(bytes >> 16),
         static_cast<unsigned char>(bytes >> 8), static_cast<unsigned char>(bytes)});
}

std::string fourByteText(std::uint32_t index) {
    const std::array<unsigned char, 4> bytes = fourByteForm(index);
    return {bytes.begin(), bytes.end()};
}

unsigned doubleByteIndex(std::uint16_t form) {
    return ((form >> 8) - kFirstLead) * kTrailCount + ((form & 0xFF) - kFirstTrail);
}

// A character that GBK had only in the private-use area and Unicode later encoded: the edition
// gives the standard character the two-byte form and the private-use code point the four-byte
// form that the standard character had before (the forms swapped their characters).
struct MovedOutOfPrivateUse {
    std::uint16_t twoByte;
    char16_t standard;
    char16_t privateUse;
    std::uint32_t fourByte; // its bytes, e.g. 0x84318236
};

// A character the edition leaves in the private-use area on its two-byte form, because the
// standard one (beyond the Basic Multilingual Plane) keeps the four-byte form it has by
// arithmetic: FE51 is U+E816, and 0x95329031 is U+20087.
struct KeptInPrivateUse {
    std::uint16_t twoByte;
    char16_t privateUse;
};

constexpr MovedOutOfPrivateUse kMovedOutOfPrivateUse[] = {
    // The 2005 edition: a Latin letter with acute accent.
    {0xA8BC, 0x1E3F, 0xE7C7, 0x8135F437},
    // The 2022 edition: ten vertical punctuation forms (the second and third swap their order
    // in Unicode)...
    {0xA6D9, 0xFE10, 0xE78D, 0x84318236},
    {0xA6DA, 0xFE12, 0xE78E, 0x84318238},
    {0xA6DB, 0xFE11, 0xE78F, 0x84318237},
    {0xA6DC, 0xFE13, 0xE790, 0x84318239},
    {0xA6DD, 0xFE14, 0xE791, 0x84318330},
    {0xA6DE, 0xFE15, 0xE792, 0x84318331},
    {0xA6DF, 0xFE16, 0xE793, 0x84318332},
    {0xA6EC, 0xFE17, 0xE794, 0x84318333},
    {0xA6ED, 0xFE18, 0xE795, 0x84318334},
    {0xA6F3, 0xFE19, 0xE796, 0x84318335},
    // ...and eight CJK components.
    {0xFE59, 0x9FB4, 0xE81E, 0x82359037},
    {0xFE61, 0x9FB5, 0xE826, 0x82359038},
    {0xFE66, 0x9FB6, 0xE82B, 0x82359039},
    {0xFE67, 0x9FB7, 0xE82C, 0x82359130},
    {0xFE6D, 0x9FB8, 0xE832, 0x82359131},
    {0xFE7E, 0x9FB9, 0xE843, 0x82359132},
    {0xFE90, 0x9FBA, 0xE854, 0x82359133},
    {0xFEA0, 0x9FBB, 0xE864, 0x82359134},
};

// glibc gives these two-byte forms the standard characters U+20087, U+20089, U+200CC, U+215D7,
// U+2298F and U+241FE, which no edition does.
constexpr KeptInPrivateUse kKeptInPrivateUse[] = {
    {0xFE51, 0xE816}, {0xFE52, 0xE817}, {0xFE53, 0xE818},
    {0xFE6C, 0xE831}, {0xFE76, 0xE83B}, {0xFE91, 0xE855},
};

void applyEdition(std::vector<char16_t>& doubleByte, std::vector<char16_t>& fourByte) {
    for (const MovedOutOfPrivateUse& moved : kMovedOutOfPrivateUse) {
        doubleByte[doubleByteIndex(moved.twoByte)] = moved.standard;
        fourByte[linearIndex(moved.fourByte)] = moved.privateUse;
    }
    for (const KeptInPrivateUse& kept : kKeptInPrivateUse) {
        doubleByte[doubleByteIndex(kept.twoByte)] = kept.privateUse;
    }
}

// Every scalar value of the Basic Multilingual Plane from U+0080 has exactly one form, and
// every form but the trail byte 0x7F a character. Prints what is wrong otherwise.
bool isOneToOne(const std::vector<char16_t>& doubleByte, const std::vector<char16_t>& fourByte) {
    std::vector<int> forms(0x10000);
    bool whole = true;
    const auto take = [&](char16_t codePoint, const char* kind, unsigned where) {
        if (codePoint < 0x80 || (codePoint >= 0xD800 && codePoint < 0xE000)) {
            std::fprintf(stderr, "%s form %X has no character\n", kind, where);
            whole = false;
        } else {
            ++forms[codePoint];
        }
    };
    for (unsigned i = 0; i < doubleByte.size(); ++i) {
        const unsigned trail = kFirstTrail + i % kTrailCount;
        const unsigned form = ((kFirstLead + i / kTrailCount) << 8) | trail;
        if (trail != 0x7F) {
            take(doubleByte[i], "two-byte", form);
        } else if (doubleByte[i] != 0) {
            std::fprintf(stderr, "two-byte form %X is no form but has a character\n", form);
            whole = false;
        }
    }
    for (std::uint32_t index = 0; index < fourByte.size(); ++index) {
        take(fourByte[index], "four-byte index", index);
    }
    for (char32_t codePoint = 0x80; codePoint < 0x10000; ++codePoint) {
        const bool surrogate = codePoint >= 0xD800 && codePoint < 0xE000;
        if (!surrogate && forms[codePoint] != 1) {
            std::fprintf(stderr, "U+%04X has %d forms\n", static_cast<unsigned>(codePoint),
                         forms[codePoint]);
            whole = false;
        }
    }
    return whole;
}

void writeTable(std::FILE* out, const char* name, const std::vector<char16_t>& table) {
    std::fprintf(out, "const char16_t %s[%zu] = {", name, table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::fprintf(out, "%s0x%X,", i % 16 == 0 ? "\n" : "", static_cast<unsigned>(table[i]));
    }
    std::fprintf(out, "\n};\n\n");
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    Converter decode("GB18030", "UTF-32LE");
    Converter encode("UTF-32LE", "GB18030");

    std::vector<char16_t> doubleByte(kLeadCount * kTrailCount);
    for (unsigned lead = 0; lead < kLeadCount; ++lead) {
        for (unsigned trail = 0; trail < kTrailCount; ++trail) {
            const std::string form{static_cast<char>(kFirstLead + lead),
                                   static_cast<char>(kFirstTrail + trail)};
            const char32_t codePoint = roundTripCodePoint(decode, encode, form);
            // A character beyond the plane is no edition's: the list below sets the form.
            doubleByte[lead * kTrailCount + trail] =
                codePoint < 0x10000 ? static_cast<char16_t>(codePoint) : 0;
        }
    }
    std::vector<char16_t> fourByte(kBmpFourByteCount);
    for (std::uint32_t index = 0; index < kBmpFourByteCount; ++index) {
        const char32_t codePoint = roundTripCodePoint(decode, encode, fourByteText(index));
        fourByte[index] = codePoint < 0x10000 ? static_cast<char16_t>(codePoint) : 0;
    }
    applyEdition(doubleByte, fourByte);
    if (!isOneToOne(doubleByte, fourByte)) {
        std::fprintf(stderr, "this glibc's GB18030 differs from the 2022 edition beyond the "
                             "forms the edition list sets\n");
        return 1;
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by lindquay-gb18030-tables: glibc's GB18030 converter and the "
                      "2022 edition's list.\n"
                      "#include \"text/Gb18030Tables.h\"\n\n"
                      "namespace lindquay::gb18030 {\n\n");
    writeTable(out, "kDoubleByte", doubleByte);
    writeTable(out, "kFourByteBmp", fourByte);
    std::fprintf(out, "} // namespace lindquay::gb18030\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

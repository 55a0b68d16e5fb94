// Reads the code page GB18030 out of the build machine's glibc iconv and writes the decoding
// tables that the program compiles in, so that every build (the Windows one too, whose hosts
// may have no GB18030 converter) converts exactly alike:
//     lindquay-gb18030-tables OUTPUT.cpp
// A form is written only when it decodes to the code point whose form it is, so every text
// converts to Unicode and back to its own bytes.
#include "text/Gb18030Tables.h"

#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <utility>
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

std::string fourByteForm(std::uint32_t index) {
    std::string form(4, '\0');
    form[3] = static_cast<char>(0x30 + index % 10);
    index /= 10;
    form[2] = static_cast<char>(0x81 + index % 126);
    index /= 126;
    form[1] = static_cast<char>(0x30 + index % 10);
    index /= 10;
    form[0] = static_cast<char>(0x81 + index);
    return form;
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

    // A few two-byte forms stand for characters beyond the Basic Multilingual Plane (FE51 is
    // U+20087): they are listed apart, so the main table keeps 16-bit entries.
    std::vector<char16_t> doubleByte(kLeadCount * kTrailCount);
    std::vector<std::pair<unsigned, char32_t>> supplementary;
    for (unsigned lead = 0; lead < kLeadCount; ++lead) {
        for (unsigned trail = 0; trail < kTrailCount; ++trail) {
            const unsigned first = kFirstLead + lead;
            const unsigned second = kFirstTrail + trail;
            const std::string form{static_cast<char>(first), static_cast<char>(second)};
            const char32_t codePoint = roundTripCodePoint(decode, encode, form);
            if (codePoint >= 0x10000) {
                supplementary.emplace_back((first << 8) | second, codePoint);
            } else {
                doubleByte[lead * kTrailCount + trail] = static_cast<char16_t>(codePoint);
            }
        }
    }
    std::vector<char16_t> fourByte(kBmpFourByteCount);
    for (std::uint32_t index = 0; index < kBmpFourByteCount; ++index) {
        const char32_t codePoint = roundTripCodePoint(decode, encode, fourByteForm(index));
        fourByte[index] = codePoint < 0x10000 ? static_cast<char16_t>(codePoint) : 0;
    }
    if (supplementary.size() > kDoubleByteSupplementaryCount) {
        std::fprintf(stderr,
                     "%zu two-byte forms beyond the Basic Multilingual Plane, room for %zu\n",
                     supplementary.size(), kDoubleByteSupplementaryCount);
        return 1;
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by lindquay-gb18030-tables from glibc's GB18030 converter.\n"
                      "#include \"text/Gb18030Tables.h\"\n\n"
                      "namespace lindquay::gb18030 {\n\n");
    writeTable(out, "kDoubleByte", doubleByte);
    writeTable(out, "kFourByteBmp", fourByte);
    std::fprintf(out, "const DoubleByteSupplementary kDoubleByteSupplementary[%zu] = {\n",
                 kDoubleByteSupplementaryCount);
    for (const auto& [form, codePoint] : supplementary) {
        std::fprintf(out, "{0x%X, 0x%X},\n", form, static_cast<unsigned>(codePoint));
    }
    std::fprintf(out, "};\n\n");
    std::fprintf(out, "} // namespace lindquay::gb18030\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

// Writes the program's form of every Unicode scalar value, in code point order, to standard
// output: one byte with the form's length, then the form. compare_gb18030.py reads it.
#include "text/Encoding.h"
#include "text/Utf8.h"

#include <cstdio>
#include <string>
#include <string_view>

int main() {
    std::string all;
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint < 0xE000) {
            continue;
        }
        char utf8[4];
        const std::string_view character(utf8, lindquay::writeUtf8(utf8, codePoint));
        const std::string form = lindquay::utf8ToGb18030(character).value_or(std::string());
        all += static_cast<char>(form.size());
        all += form;
    }
    return std::fwrite(all.data(), 1, all.size(), stdout) == all.size() ? 0 : 1;
}

#include "text/Encoding.h"

#include "text/Gb18030.h"

#include <algorithm>

namespace lindquay {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Writes the UTF-8 form of a code point and answers the position after it.
char* writeUtf8(char* out, char32_t codePoint) {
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
std::size_t readUtf8(std::string_view utf8, std::size_t i, char32_t& codePoint) {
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

// A buffer of the calling thread with room for `size` bytes: a conversion writes its worst case
// there and returns a text of exactly the length it took, not one with its worst case as spare
// capacity (a million rows read from the database would keep twice their size, and every cell
// drawn would allocate three times its own).
std::string& scratch(std::size_t size) {
    constexpr std::size_t kKeptSize = 1 << 16; // a rare long text's room is not kept
    thread_local std::string buffer;
    if (buffer.size() < size || (buffer.size() > kKeptSize && size <= kKeptSize)) {
        std::string(std::max(size, std::size_t{256}), '\0').swap(buffer);
    }
    return buffer;
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> gb18030ToUtf8(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    // Every host path goes through here: write straight into the result. A character of two
    // bytes takes at most four in UTF-8 (FE51 is U+20087), one of four bytes at most four.
    const Gb18030& page = Gb18030::instance();
    std::string& utf8 = scratch(text.size() * 2);
    char* out = utf8.data();
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = page.read(text, i, codePoint);
        if (length == 0) {
            return std::nullopt;
        }
        i += length;
        out = writeUtf8(out, codePoint);
    }
    return std::string(utf8.data(), out);
}

std::optional<std::string> utf8ToGb18030(std::string_view utf8) {
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    // This runs for every text read from the database: write straight into the result. A
    // character of two UTF-8 bytes may take four in the code page, so twice the input is room
    // enough.
    const Gb18030& page = Gb18030::instance();
    std::string& text = scratch(utf8.size() * 2);
    char* out = text.data();
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = readUtf8(utf8, i, codePoint);
        if (length == 0) {
            return std::nullopt;
        }
        i += length;
        if (codePoint < 0x80) {
            *out++ = static_cast<char>(codePoint);
            continue;
        }
        const std::size_t written = page.encodeUsual(codePoint, out);
        if (written == 0) {
            return std::nullopt;
        }
        out += written;
    }
    return std::string(text.data(), out);
}

std::string gb18030ToUtf8Lossy(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    const Gb18030& page = Gb18030::instance();
    std::string& utf8 = scratch(text.size() * 3);
    char* out = utf8.data();
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = page.read(text, i, codePoint);
        out = writeUtf8(out, length == 0 ? kReplacement : codePoint);
        i += length == 0 ? 1 : length;
    }
    return std::string(utf8.data(), out);
}

std::string utf8ToGb18030Lossy(std::string_view utf8) {
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    const Gb18030& page = Gb18030::instance();
    std::string& text = scratch(utf8.size() * 2);
    char* out = text.data();
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = readUtf8(utf8, i, codePoint);
        std::size_t written = 0;
        if (length == 0) {
            // A broken sequence is one unknown character, however many bytes it has.
            length = 1;
            while (i + length < utf8.size() &&
                   isContinuation(static_cast<unsigned char>(utf8[i + length]))) {
                ++length;
            }
        } else if (codePoint < 0x80) {
            out[0] = static_cast<char>(codePoint);
            written = 1;
        } else {
            written = page.encode(codePoint, out);
        }
        if (written == 0) {
            out[0] = '?';
            written = 1;
        }
        out += written;
        i += length;
    }
    return std::string(text.data(), out);
}

} // namespace lindquay

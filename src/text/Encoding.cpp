#include "text/Encoding.h"

#include "text/Gb18030.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lindquay {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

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

// With `orZero`, a zero byte counts as not ASCII too.
bool isAscii(std::string_view text, bool orZero = false) {
    // Eight bytes at a time: most texts read from the database are mostly ASCII.
    constexpr std::uint64_t kLowBits = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof(word));
        const std::uint64_t zeroBytes = orZero ? (word - kLowBits) & ~word & kHighBits : 0;
        if (((word & kHighBits) | zeroBytes) != 0) {
            return false;
        }
    }
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80 || (orZero && byte == 0)) {
            return false;
        }
    }
    return true;
}

// UTF-8 to program text at `out`, which has room for twice the input, with each broken
// sequence (however many bytes it has), each character without a form and with `orZero` each
// zero byte written as `replacement`. Answers the end of what it wrote.
char* writeReplacing(std::string_view utf8, char replacement, char* out, bool orZero = false) {
    const Gb18030& page = Gb18030::instance();
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = readUtf8(utf8, i, codePoint);
        std::size_t written = 0;
        if (length == 0) {
            length = 1;
            while (i + length < utf8.size() &&
                   isContinuation(static_cast<unsigned char>(utf8[i + length]))) {
                ++length;
            }
        } else if (codePoint < 0x80) {
            out[0] = static_cast<char>(codePoint);
            written = orZero && codePoint == 0 ? 0 : 1;
        } else {
            written = page.encodeUsual(codePoint, out);
        }
        if (written == 0) {
            out[0] = replacement;
            written = 1;
        }
        out += written;
        i += length;
    }
    return out;
}

std::string utf8ToGb18030Replacing(std::string_view utf8, char replacement) {
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    std::string& text = scratch(utf8.size() * 2);
    return std::string(text.data(), writeReplacing(utf8, replacement, text.data()));
}

} // namespace

std::optional<std::string> gb18030ToUtf8(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    // Every host path goes through here: write straight into the result. A character of two
    // bytes takes at most three in UTF-8, one of four bytes at most four.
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
    return utf8ToGb18030Replacing(utf8, '?');
}

std::string utf8ToGb18030Marked(std::string_view utf8) {
    std::string text;
    utf8ToGb18030Marked(utf8, text);
    return text;
}

void utf8ToGb18030Marked(std::string_view utf8, std::string& text) {
    if (isAscii(utf8, true)) {
        text.assign(utf8);
        return;
    }
    text.resize(utf8.size() * 2);
    text.resize(static_cast<std::size_t>(writeReplacing(utf8, kUnreadableByte, text.data(), true) -
                                         text.data()));
}

bool hasUnreadablePart(std::string_view text) {
    return text.find(kUnreadableByte) != std::string_view::npos;
}

} // namespace lindquay

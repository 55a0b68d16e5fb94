#include "export/ReadableText.h"

#include "text/Utf8.h"

namespace lindquay {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the readable start of the text: up to its first broken sequence or zero byte.
std::size_t readablePrefix(std::string_view text) {
    std::size_t i = 0;
    char32_t codePoint = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != 0 && byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = byte == 0 ? 0 : readUtf8(text, i, codePoint);
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return i;
}

} // namespace

ReadableText readableUtf8(std::string_view text, std::string& scratch) {
    std::size_t whole = readablePrefix(text);
    if (whole == text.size()) {
        return {text, false};
    }
    scratch.clear();
    for (std::size_t i = 0;;) {
        scratch.append(text.substr(i, whole));
        i += whole;
        if (i == text.size()) {
            break;
        }
        // As the list marks them: a zero byte stands alone, a broken sequence takes the
        // continuation bytes that follow it.
        scratch.append(kReplacement);
        const bool zero = text[i] == '\0';
        ++i;
        while (!zero && i < text.size() && isContinuation(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        whole = readablePrefix(text.substr(i));
    }
    return {scratch, true};
}

} // namespace lindquay

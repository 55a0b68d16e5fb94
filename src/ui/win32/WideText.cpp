/*
 * Converts leniently between the program's GB18030 texts and the UTF-16 that Win32 takes. UTF-8
 * input that fails to convert gives an empty string.
 */
#include "ui/win32/WideText.h"

#include "text/Utf16.h"

namespace lindquay {

std::wstring toWide(std::string_view programText) {
    return gb18030ToUtf16Lossy(programText);
}

std::string fromWide(std::wstring_view wide) {
    return utf16ToGb18030Lossy(wide);
}

std::wstring wideFromUtf8(std::string_view utf8) {
    return utf8ToUtf16(utf8).value_or(std::wstring());
}

std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    // The text is trimmed to what GetWindowTextW copied, which can be less than the length it
    // reported.
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

} // namespace lindquay

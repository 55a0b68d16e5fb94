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

} // namespace lindquay

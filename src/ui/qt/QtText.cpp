/*
 * Converts between the program's GB18030 byte strings and QString by way of UTF-8 in both
 * directions, using the ...Lossy helpers; texts that are already UTF-8 skip the GB18030 step.
 */
#include "ui/qt/QtText.h"

#include "text/Encoding.h"

namespace lindquay {

QString toQString(std::string_view text) {
    const std::string utf8 = gb18030ToUtf8Lossy(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return utf8ToGb18030Lossy(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString utf8ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString objectNameOf(std::string_view controlName) {
    return utf8ToQString(controlName);
}

} // namespace lindquay

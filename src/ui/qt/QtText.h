#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lindquay {

// The toolkit boundary: program texts to and from QString.
QString toQString(std::string_view text);
std::string fromQString(const QString& text);
// A text of the window table (UTF-8) as a QString.
QString utf8ToQString(std::string_view text);
// A control name (UTF-8 identifier) as an objectName.
QString objectNameOf(std::string_view controlName);

} // namespace lindquay

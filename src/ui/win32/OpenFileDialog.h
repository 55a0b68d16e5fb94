#pragma once

#include <string>

namespace lindquay {

// The system's open-file dialog, modal. `filter` is description and pattern pairs joined by
// "|" ("图片格式（*.jpg）|*.jpg"); the file and its folder must exist; no read-only check box;
// the current directory is left where the user browsed. `fileName` pre-fills the name box and
// becomes the chosen file's full path on OK (answer true); on Cancel it is left as it was.
// Texts are UTF-16. Main thread only.
bool showOpenFileDialog(const std::wstring& initialFolder, const std::wstring& filter,
                        std::wstring& fileName);

// "a|b|c|d" as the dialog's list of pairs: "a\0b\0c\0d\0\0".
std::wstring dialogFilterOf(const std::wstring& filter);

} // namespace lindquay

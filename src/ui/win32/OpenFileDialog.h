#pragma once

#include "ui/UiPort.h"

#include <string>

namespace lindquay {

// The system's open-file dialog, modal, in the request's initial folder with its filter; the
// file and its folder must exist; no read-only check box; the current directory is left where
// it was. `fileName` pre-fills the name box and becomes the chosen file's full path on OK
// (answer true); on Cancel it is left as it was. Texts are program texts. Main thread only.
bool showOpenFileDialog(const FileDialogRequest& request, std::string& fileName);

// "a|b|c|d" as the dialog's list of pairs: "a\0b\0c\0d\0\0".
std::wstring dialogFilterOf(const std::wstring& filter);

} // namespace lindquay

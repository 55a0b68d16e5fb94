#include "ui/win32/SpokenNames.h"

#include "ui/win32/NamedAccessible.h"
#include "ui/win32/WideText.h"

namespace lindquay {
void giveSpokenName(HWND control, const ControlLayout& layout) {
    if (layout.spokenName.empty()) {
        return;
    }
    const bool followedByText = isLabel(layout.kind);
    NamedAccessible::giveName(
        control, [control, followedByText, name = wideFromUtf8(layout.spokenName)] {
            const std::wstring text = followedByText ? windowText(control) : std::wstring();
            return text.empty() ? name : name + L' ' + text;
        });
}

} // namespace lindquay

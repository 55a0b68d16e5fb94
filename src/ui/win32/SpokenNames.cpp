/*
 * Registers an accessible-name callback on a control that has a spoken name or is a status bar.
 * The callback builds each name from the control's current text at the moment a screen reader
 * asks.
 */
#include "ui/win32/SpokenNames.h"

#include "text/Utf16.h"
#include "ui/SpokenName.h"
#include "ui/win32/NamedAccessible.h"
#include "ui/win32/StatusBar.h"
#include "ui/win32/WideText.h"

#include <optional>
#include <string>

namespace lindquay {
namespace {

// The shown text passes through UTF-8 for the naming; text that fails to convert goes on as empty.
std::wstring spoken(const SpokenNaming& naming, const std::wstring& shown) {
    return wideFromUtf8(naming.spoken(utf16ToUtf8(shown).value_or(std::string())));
}

} // namespace

void giveSpokenName(HWND control, const ControlLayout& layout,
                    std::span<const StatusPartLayout> statusParts) {
    const SpokenNaming naming = SpokenNaming::of(layout);
    const bool isBar = layout.kind == ControlKind::StatusBar;
    // A status bar registers even without a name of its own, since its parts may still be named.
    if (!naming.isNamed() && !isBar) {
        return;
    }
    NamedAccessible::giveName(
        control, [control, naming, isBar, statusParts](long child) -> std::optional<std::wstring> {
            if (child == CHILDID_SELF) {
                return naming.isNamed() ? spoken(naming, windowText(control))
                                        : std::optional<std::wstring>();
            }
            // The standard object counts a status bar's parts from 1.
            const long part = child - 1;
            // Any child of a control that is not a bar answers nothing, and so does a part past
            // the table. For example, child 4 of a three-part bar is part 3, which is out of
            // range.
            if (!isBar || part < 0 || part >= static_cast<long>(statusParts.size())) {
                return std::nullopt;
            }
            return spoken(SpokenNaming::of(statusParts[part]),
                          statusPartText(control, static_cast<int>(part)));
        });
}

} // namespace lindquay

#pragma once

#include "text/Encoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace lindquay {

// Message box styles as numbers, combined like their Windows counterparts: the buttons in the
// low four bits, the icon in the next four.
namespace MessageBoxStyle {
inline constexpr int kNote = 0;         // OK button, no icon
inline constexpr int kStop = 16;        // stop icon, OK button
inline constexpr int kQuestion = 33;    // question icon, OK and Cancel buttons
inline constexpr int kInformation = 64; // information icon, OK button

inline constexpr int kButtonsMask = 0x0F;
inline constexpr int kIconMask = 0xF0;
} // namespace MessageBoxStyle

// The caption of a box shown without a title (UTF-8).
inline constexpr std::string_view kUntitledBoxCaption = "信息：";

// The caption a box is shown with, a program text: its title, or kUntitledBoxCaption.
inline std::string boxCaption(const std::optional<std::string>& title) {
    return title ? *title : gb18030(kUntitledBoxCaption);
}

enum class BoxButtons { Ok = 0, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class BoxIcon { None, Stop, Question, Warning, Information };

// What a message box answers. Esc and the close box give Cancel, or OK in a box with OK alone.
namespace MessageBoxResult {
inline constexpr int kOk = 0;
inline constexpr int kCancel = 1;
inline constexpr int kAbort = 2;
inline constexpr int kRetry = 3;
inline constexpr int kIgnore = 4;
inline constexpr int kYes = 5;
inline constexpr int kNo = 6;
} // namespace MessageBoxResult

// The buttons a style asks for; a set no toolkit knows is OK alone.
constexpr BoxButtons buttonsOf(int style) {
    const int buttons = style & MessageBoxStyle::kButtonsMask;
    return buttons <= static_cast<int>(BoxButtons::RetryCancel) ? static_cast<BoxButtons>(buttons)
                                                                : BoxButtons::Ok;
}

constexpr BoxIcon iconOf(int style) {
    switch (style & MessageBoxStyle::kIconMask) {
    case 16:
        return BoxIcon::Stop;
    case 32:
        return BoxIcon::Question;
    case 48:
        return BoxIcon::Warning;
    case 64:
        return BoxIcon::Information;
    default:
        return BoxIcon::None;
    }
}

// What the box answers when `pressed` closed it: a box with OK alone answers OK however it was
// closed (Esc, the close box). A button set a toolkit can't draw is drawn as OK alone, but
// answers what was pressed, as the system's own box does.
constexpr int boxAnswer(int style, int pressed) {
    return (style & MessageBoxStyle::kButtonsMask) == 0 ? MessageBoxResult::kOk : pressed;
}

} // namespace lindquay

/*
 * Shows the system message box for a program text and caption and turns the button that closed it
 * into a MessageBoxResult, through a table of system answers, before handing it to boxAnswer
 * together with the style.
 */
#include "ui/win32/MessageBoxes.h"

#include "ui/MessageBoxStyle.h"
#include "ui/win32/WideText.h"

#include <windows.h>

namespace lindquay {
namespace {

struct PressedButton {
    int systemAnswer;
    int result;
};

// Pairs each system answer with its MessageBoxResult; a Yes/No box closed with No answers IDNO,
// which is found here as kNo.
constexpr PressedButton kPressedButtons[] = {
    {IDOK, MessageBoxResult::kOk},         {IDCANCEL, MessageBoxResult::kCancel},
    {IDABORT, MessageBoxResult::kAbort},   {IDRETRY, MessageBoxResult::kRetry},
    {IDIGNORE, MessageBoxResult::kIgnore}, {IDYES, MessageBoxResult::kYes},
    {IDNO, MessageBoxResult::kNo},
};

// The button that closed the box; a box the system could not show counts as OK.
int pressedOf(int systemAnswer) {
    for (const PressedButton& button : kPressedButtons) {
        if (button.systemAnswer == systemAnswer) {
            return button.result;
        }
    }
    // Any answer missing from the table, such as zero from a box that could not be shown, counts
    // as OK.
    return MessageBoxResult::kOk;
}

} // namespace

int showMessageBox(const std::string& text, int style, const std::string& caption) {
    UINT flags = static_cast<UINT>(style);
    // A style that asks for a system-modal box keeps it; any other box is made task-modal, so
    // every window of the thread is held while it shows.
    if ((flags & MB_SYSTEMMODAL) == 0) {
        flags |= MB_TASKMODAL;
    }
    const int answer = MessageBoxW(nullptr, toWide(text).c_str(), toWide(caption).c_str(), flags);
    return boxAnswer(style, pressedOf(answer));
}

} // namespace lindquay

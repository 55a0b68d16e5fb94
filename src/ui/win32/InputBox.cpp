#include "ui/win32/InputBox.h"

#include "ui/ControlNames.h"
#include "ui/WindowTable.h"
#include "ui/win32/WideText.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace lindquay {
namespace {

constexpr int kPromptId = 101;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// A dialog template written out in memory: a header, then items, each aligned to a DWORD.
class DialogTemplate {
public:
    DialogTemplate(const std::wstring& title, short width, short height) {
        m_words.reserve(kInitialWords);
        DLGTEMPLATE header{};
        header.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        header.cx = width;
        header.cy = height;
        addBytes(&header, sizeof(header));
        addWord(0); // no menu
        addWord(0); // the dialog class
        addText(title);
        addWord(9); // points
        addText(L"MS Shell Dlg");
    }

    void addItem(WORD itemClass, int id, DWORD style, short x, short y, short width, short height,
                 const std::wstring& text) {
        alignToDword();
        DLGITEMTEMPLATE item{};
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.x = x;
        item.y = y;
        item.cx = width;
        item.cy = height;
        item.id = static_cast<WORD>(id);
        addBytes(&item, sizeof(item));
        addWord(0xFFFF);
        addWord(itemClass);
        addText(text);
        addWord(0); // no creation data
        auto* header = reinterpret_cast<DLGTEMPLATE*>(m_words.data());
        ++header->cdit;
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void addBytes(const void* bytes, std::size_t size) {
        const auto* words = static_cast<const WORD*>(bytes);
        m_words.insert(m_words.end(), words, words + size / sizeof(WORD));
    }
    void addWord(WORD word) { m_words.push_back(word); }
    void addText(const std::wstring& text) {
        for (wchar_t c : text) {
            m_words.push_back(static_cast<WORD>(c));
        }
        m_words.push_back(0);
    }
    void alignToDword() {
        if (m_words.size() % 2 != 0) {
            m_words.push_back(0);
        }
    }

    // Room for the header and four controls, so the header is not written into an empty vector
    // (GCC 12 warns of an overflow there that can't happen).
    static constexpr std::size_t kInitialWords = 256;
    // The vector's storage is aligned for a DWORD, as the template must be.
    std::vector<WORD> m_words;
};

struct InputState {
    std::wstring prompt;
    std::wstring initialText;
    std::wstring typed;
};

INT_PTR CALLBACK inputBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        const auto& state = *reinterpret_cast<InputState*>(lParam);
        SetDlgItemTextW(dialog, kPromptId, state.prompt.c_str());
        HWND field = GetDlgItem(dialog, kInputBoxFieldId);
        SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
        SetWindowTextW(field, state.initialText.c_str());
        SendMessageW(field, EM_SETSEL, 0, -1);
        SetFocus(field);
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            reinterpret_cast<InputState*>(GetWindowLongPtrW(dialog, DWLP_USER))->typed =
                windowText(GetDlgItem(dialog, kInputBoxFieldId));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool showInputBox(const std::string& prompt, const std::string& title,
                  const std::string& initialText, std::string& value, InputMode mode) {
    InputState state{toWide(prompt), toWide(initialText), {}};
    const DialogLayout& table = inputBoxLayout();
    // Dialog units: scaled with the dialog font and the monitor's dots per inch.
    DialogTemplate layout(toWide(title), static_cast<short>(table.width),
                          static_cast<short>(table.height));
    const DWORD masked = mode == InputMode::Masked ? ES_PASSWORD : 0;
    // Each control with its table caption; the prompt's text is set when the box starts.
    const auto add = [&](std::string_view name, WORD itemClass, int id, DWORD style) {
        const ControlLayout& place = table.control(name);
        layout.addItem(itemClass, id, style, static_cast<short>(place.left),
                       static_cast<short>(place.top), static_cast<short>(place.width),
                       static_cast<short>(place.height), wideFromUtf8(place.text));
    };
    add(inputBox::kPrompt, kStaticClass, kPromptId, SS_LEFT | SS_NOPREFIX);
    add(inputBox::kField, kEditClass, kInputBoxFieldId,
        WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | masked);
    add(inputBox::kConfirm, kButtonClass, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON);
    add(inputBox::kCancel, kButtonClass, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON);
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.get(), nullptr,
                                &inputBoxProcedure, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) {
        return false;
    }
    value = fromWide(state.typed);
    return true;
}

} // namespace lindquay

#pragma once

#include "ui/WindowTable.h"

#include <string>
#include <string_view>

namespace lindquay {

// What a screen reader calls a control of the window table or a part of the status bar whose
// own text does not say what it is, for both toolkits. Texts are UTF-8.
struct SpokenNaming {
    enum class Form {
        // The table's name alone: a frame without a title, the tabs, the status bar.
        Name,
        // A value (a label, a status part that is no note): the name, a space and the value
        // shown now, "总数 12"; the name alone while it shows nothing.
        ValueAfterName,
        // A note, a whole sentence shown now and then: the sentence itself; the name while it
        // shows nothing.
        NoteOrName,
    };

    // Empty: the table gives none, and the toolkit names the control by its own text (an edit
    // box by the label made right before it).
    std::string_view name;
    Form form = Form::Name;

    static SpokenNaming of(const ControlLayout& control);
    static SpokenNaming of(const StatusPartLayout& part);

    bool isNamed() const { return !name.empty(); }
    // The name spoken while the control shows `shown`: without a name of the table's, the text
    // itself.
    std::string spoken(std::string_view shown) const;
};

} // namespace lindquay

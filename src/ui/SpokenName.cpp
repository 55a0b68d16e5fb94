/*
 * Chooses the spoken form from the layout's kind, then joins the table's name with the shown text
 * in that form.
 */
#include "ui/SpokenName.h"

namespace lindquay {

SpokenNaming SpokenNaming::of(const ControlLayout& control) {
    return {control.spokenName, isLabel(control.kind) ? Form::ValueAfterName : Form::Name};
}

SpokenNaming SpokenNaming::of(const StatusPartLayout& part) {
    return {part.spokenName, part.isNote ? Form::NoteOrName : Form::ValueAfterName};
}

std::string SpokenNaming::spoken(std::string_view shown) const {
    if (!isNamed()) {
        return std::string(shown);
    }
    // Empty shown text falls back to the name in every form; with ValueAfterName, name "Size" and
    // shown "4 KB" give "Size 4 KB".
    if (shown.empty() || form == Form::Name) {
        return std::string(name);
    }
    if (form == Form::NoteOrName) {
        return std::string(shown);
    }
    std::string spoken(name);
    spoken += ' ';
    spoken += shown;
    return spoken;
}

} // namespace lindquay

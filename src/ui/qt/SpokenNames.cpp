#include "ui/qt/SpokenNames.h"

#include "ui/SpokenName.h"
#include "ui/qt/QtText.h"

#include <QLabel>

namespace lindquay {
namespace {

bool isEditBox(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit;
}

// Without a name of its own an edit box would be announced by its group box's title.
void nameAfterLabel(QWidget* edit, QWidget* madeBefore) {
    auto* label = qobject_cast<QLabel*>(madeBefore);
    if (label == nullptr) {
        return;
    }
    label->setBuddy(edit);
    QString name = label->text();
    name.remove(QStringLiteral("："));
    edit->setAccessibleName(name);
}

} // namespace

void giveSpokenName(const ControlLayout& entry, QWidget* control, QWidget* madeBefore) {
    if (isEditBox(entry.kind)) {
        nameAfterLabel(control, madeBefore);
    } else if (entry.kind == ControlKind::ReportList) {
        // The list carries its name itself, its entry's text.
        control->setAccessibleName(utf8ToQString(entry.text));
    } else if (const SpokenNaming naming = SpokenNaming::of(entry);
               naming.isNamed() && naming.form == SpokenNaming::Form::Name) {
        control->setAccessibleName(utf8ToQString(naming.spoken({})));
    }
}

} // namespace lindquay

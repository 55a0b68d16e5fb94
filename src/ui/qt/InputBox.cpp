/*
 * Shows a modal input box built with Qt layouts: the dialog takes its names and button captions
 * from the window table, showInputBox runs it, and the answer is the field's text, or nothing when
 * the box is cancelled.
 */
#include "ui/qt/InputBox.h"

#include "ui/ControlNames.h"
#include "ui/WindowTable.h"
#include "ui/qt/QtText.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace lindquay {
namespace {

// The box and its controls carry the names of the window table (输入框, 输入框_内容, …) so
// that tests and accessibility tools find them.
class InputBoxDialog : public QDialog {
public:
    InputBoxDialog(const QString& prompt, const QString& title, const QString& initialText,
                   bool masked);
    QString text() const { return m_field->text(); }

private:
    QPushButton* makeButton(std::string_view name);

    // Initialised before the constructor body runs, which reads it at once.
    const DialogLayout& m_layout = inputBoxLayout();
    QLineEdit* m_field = nullptr;
};

InputBoxDialog::InputBoxDialog(const QString& prompt, const QString& title,
                               const QString& initialText, bool masked) {
    setObjectName(utf8ToQString(m_layout.name));
    setWindowTitle(title);
    // A title, a system menu and a close button on a dialog of fixed size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* promptLabel = new QLabel(prompt, this);
    promptLabel->setObjectName(utf8ToQString(inputBox::kPrompt));
    promptLabel->setWordWrap(true);
    m_field = new QLineEdit(initialText, this);
    m_field->setObjectName(utf8ToQString(inputBox::kField));
    m_field->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    m_field->setMaxLength(std::numeric_limits<int>::max());
    // Screen readers name the field by the prompt, since no label is attached to it.
    m_field->setAccessibleName(prompt);
    // Typing replaces the initial text instead of adding to it.
    m_field->selectAll();

    QPushButton* okButton = makeButton(inputBox::kConfirm);
    // Enter accepts the box.
    okButton->setDefault(true);
    QPushButton* cancelButton = makeButton(inputBox::kCancel);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    setMinimumWidth(m_layout.minimumWidth);
    // The box keeps its layout's size, at least minimumWidth wide, and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* InputBoxDialog::makeButton(std::string_view name) {
    // `name` must be one of inputBox::, since the layout's control dereferences its lookup without
    // a check.
    auto* button = new QPushButton(utf8ToQString(m_layout.control(name).text), this);
    button->setObjectName(utf8ToQString(name));
    return button;
}

} // namespace

std::optional<QString> showInputBox(const QString& prompt, const QString& title,
                                    const QString& initialText, bool masked) {
    InputBoxDialog dialog(prompt, title, initialText, masked);
    // Closing the box or pressing cancel answers nothing, so an accepted empty field stays
    // distinct from a cancel.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.text();
}

} // namespace lindquay

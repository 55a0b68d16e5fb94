#include "ui/qt/OpenFileDialog.h"

#include <QFileDialog>

namespace lindquay {

namespace {

// "描述|*.jpg;*.jpeg|..." as Qt's name filters "描述 (*.jpg *.jpeg)", one a pair.
QStringList nameFiltersOf(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return filters;
}

} // namespace

bool showOpenFileDialog(const QString& initialFolder, const QString& filter, QString& fileName) {
    QFileDialog dialog(nullptr, QString(), initialFolder);
    dialog.setObjectName(QStringLiteral("通用对话框1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The filter entry shows its description only, as the caller wrote it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFiltersOf(filter));
    if (!fileName.isEmpty()) {
        dialog.selectFile(fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    fileName = dialog.selectedFiles().front();
    return true;
}

} // namespace lindquay

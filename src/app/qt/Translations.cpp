/*
 * Sets the default locale to Chinese (China) and installs Qt's own zh_CN texts when they can be
 * found.
 */
#include "app/qt/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lindquay {

void installChineseTranslations(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Parented to the application, so it lives as long as the application does; when loading fails
    // it is never installed and Qt keeps its untranslated texts.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace lindquay

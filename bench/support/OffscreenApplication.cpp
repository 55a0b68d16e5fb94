/*
 * Builds a QApplication on Qt's offscreen platform, with Chinese translations, so benches drive
 * the real window without a display.
 */
#include "OffscreenApplication.h"

#include "app/qt/Translations.h"

namespace lindquay::bench {
namespace {

int& withOffscreenPlatform(int& argc) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

OffscreenApplication::OffscreenApplication()
    : m_application(withOffscreenPlatform(m_argc), m_argv) {
    installChineseTranslations(m_application);
}

} // namespace lindquay::bench

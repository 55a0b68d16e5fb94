#include "app/qt/QtProgram.h"
#include "app/qt/Translations.h"
#include "app/RunSetup.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    lindquay::installChineseTranslations(application);

    // The process ends at once on every way out, so that worker threads still running cannot
    // race the destructors of what they use; the exit code is 0 whatever happened.
    lindquay::QtProgram program(
        lindquay::setUpRun("lindquay-tree", [](int exitCode) { std::_Exit(exitCode); }));
    program.bindSessionManagement(application);
    program.start();
    QApplication::exec();
    program.shutdown();
    std::_Exit(0);
}

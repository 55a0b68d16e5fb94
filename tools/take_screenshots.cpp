// Takes the README's pictures of the program's two windows: the main window with a loaded list
// and a finished mirror, and the record editor. Runs the program's own windows and handlers
// in a generated run directory, answers its boxes, and grabs each window from the screen.
// usage: lindquay-screenshots <output folder>   (under Xvfb: scripts/screenshots.sh)
#include "SampleCache.h"
#include "app/qt/QtProgram.h"
#include "app/qt/Translations.h"
#include "platform/HostPath.h"
#include "ui/ControlNames.h"
#include "ui/qt/LayoutWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>

namespace {

// Presses OK in every message box that opens, so that the handlers run on as a user's would.
void answerEveryBoxWithOk(QObject* owner) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer->start(20);
}

template <typename Condition> bool waitFor(Condition condition, int timeoutMs = 60000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool grab(QWidget* window, const QString& file) {
    QCoreApplication::processEvents();
    window->repaint();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    if (!shot.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    lindquay::installChineseTranslations(application);
    const QString output = QString::fromLocal8Bit(argv[1]);

    QTemporaryDir runFolder;
    const std::string hostRun = runFolder.path().toStdString();
    lindquay::sample::TreeShape shape;
    shape.entries = 2000;
    if (const auto error = lindquay::sample::writeCacheDatabase(
            hostRun + "/BaiduYunCacheFileV0.db", lindquay::sample::generateTree(shape))) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    std::filesystem::current_path(hostRun);
    lindquay::QtProgram program({lindquay::fromHostPath(hostRun).value_or(std::string()),
                                 [](int code) { std::exit(code); }, "lindquay-tree"});
    program.start();
    answerEveryBoxWithOk(&application);

    lindquay::LayoutWindow* main = program.mainWindow();
    auto* read = main->findChild<QPushButton*>(QStringLiteral("按钮4"));
    auto* mirror = main->findChild<QPushButton*>(QStringLiteral("按钮1"));
    auto* progress = main->findChild<QLabel*>(QStringLiteral("标签2"));
    read->click();
    mirror->click();
    if (!waitFor([&] { return mirror->isEnabled() && !progress->text().isEmpty(); })) {
        std::fprintf(stderr, "the mirror did not finish\n");
        return 1;
    }
    if (!grab(main, output + QStringLiteral("/main-window.png"))) {
        return 1;
    }

    main->menuCommand(lindquay::menus::kAddRecord)->trigger();
    QWidget* editor = program.ui().window(lindquay::WindowId::RecordEditor);
    if (editor == nullptr || !waitFor([&] { return editor->isVisible(); }) ||
        !grab(editor, output + QStringLiteral("/record-editor.png"))) {
        return 1;
    }
    // Ends at once: the program's windows and a worker may still hold what a normal exit
    // would destroy.
    std::fflush(stdout);
    std::_Exit(0);
}

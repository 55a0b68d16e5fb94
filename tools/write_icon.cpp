// Writes the program's icon as a PNG file, for the release folder and the desktop entry.
// usage: lindquay-icon <file.png>
#include "ui/qt/ProgramIcon.h"

#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QPixmap pixmap = lindquay::programIcon().pixmap(128, 128);
    if (!pixmap.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

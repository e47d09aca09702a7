// Renders the window icon to PNG files for the hicolor icon theme:
// FOLDER/16x16/apps/ID.png … FOLDER/256x256/apps/ID.png.

#include "assets/artwork.h"
#include "desktop/palette.h"
#include "desktop/render.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Built before argc is checked: QGuiApplication removes its own options, such as -platform,
    // from argc and argv, so the check counts only FOLDER and ID.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirelantu_icons FOLDER ID\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString id = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // %2 appears twice, so both take the size: folder "out" and 48 give "out/48x48/apps".
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(apps, id);
        // mkpath also succeeds when the folder already exists; the first failure ends the run,
        // leaving the smaller sizes already written.
        if (!QDir().mkpath(apps) ||
            !assets::renderImage(assets::Picture::Icon, QSize(size, size)).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

// Renders the banners, which the first screen shows, at scale 1 and 2 for the program to carry
// as raw pixels: used in place, they cost nothing at start, where drawing their lettering anew
// or decoding an image file costs more than the rest of the window.
//   mirelantu_prerender FOLDER      writes FOLDER/title@1x.argb … FOLDER/credit@2x.argb

#include "desktop/render.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirelantu_prerender FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const auto picture : {assets::Picture::TitleBanner, assets::Picture::CreditBanner}) {
        for (const int ratio : {1, 2}) {
            const QString file = folder + QLatin1Char('/') +
                                 QString::fromUtf8(assets::prerendered(picture, ratio).data());
            const QImage image = assets::renderImage(picture, assets::deviceSize(picture, ratio));
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly) ||
                out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) !=
                    image.sizeInBytes()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}

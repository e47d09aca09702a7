#include "window/form1.h"
#include "window/palette.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirelantu"));
    // Matches the window to its menu entry and icon, under Wayland too.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.mirelantu.Mirelantu"));
    QApplication::setWindowIcon(Palette::windowIcon());

    Form1 form;
    form.show();
    return QApplication::exec();
}

// The floor of start-up: Qt itself, one shown label of the drill's size, nothing of the drill.

#include "first_paint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Mirelantu"));
    label.setFixedSize(508, 224);
    QuitAfterFirstPaint quit;
    label.installEventFilter(&quit);
    label.show();
    return QApplication::exec();
}

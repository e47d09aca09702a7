// The drill's own start-up, built by the program's code, ending at its first paint.

#include "desktop/application.h"
#include "desktop/form1.h"
#include "first_paint.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    nameApplication();
    Form1 form;
    QuitAfterFirstPaint quit;
    form.installEventFilter(&quit);
    form.show();
    return QApplication::exec();
}

/*
 * Names the application, shows the main form and runs Qt's event loop.
 */
#include "desktop/application.h"
#include "desktop/form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    nameApplication();

    Form1 form;
    form.show();
    return QApplication::exec();
}

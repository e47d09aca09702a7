// Renders the window in its three states to PNG files in the folder given as the argument,
// named after the state and the scale factor (QT_SCALE_FACTOR), for the README and for judging
// the artwork by eye.

#include "desktop/form1.h"
#include "exercise/unit_random.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <cstdio>

namespace {

void type(QWidget* box, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
}

void pressEnter(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &press);
}

QString digits(int n) {
    return QString::number(n);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirelantu_shots FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString scale = QString::number(app.devicePixelRatio());

    exercise::UnitRandom random(2026);
    Form1 form([&random] { return random(); });
    form.show();
    auto save = [&](const char* state) {
        const QString file =
            QStringLiteral("%1/%2@%3x.png").arg(folder, QLatin1String(state), scale);
        if (!form.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
        return true;
    };

    bool ok = save("start");
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* text2 = form.findChild<QLineEdit*>(QStringLiteral("Text2"));
    type(text1, digits(form.drill().a()));
    pressEnter(text1);
    type(text2, digits(form.drill().b()));
    ok = save("answering") && ok;
    pressEnter(text2);
    form.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ok = save("solved") && ok;
    return ok ? 0 : 1;
}

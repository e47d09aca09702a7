// The window moved between two screens of different pixel density while it is open: every
// picture is drawn again for the screen it is on, sharp, with nothing lost.

#include "drawn.h"

#include <QScreen>
#include <QTemporaryFile>

class ScreenChangeTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAreDrawnAgainForTheNewScreen_data();
    void picturesAreDrawnAgainForTheNewScreen();
};

namespace {

enum class When { BeforeFirstQuestion, Answering, Solved };

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    qFatal("no screen %s", qPrintable(name));
}

// Moves the window onto `screen`, as when the pupil drags it there, and waits until it is
// drawn at that screen's density.
void moveTo(Form1& form, const QString& name) {
    QScreen* screen = screenNamed(name);
    form.move(screen->geometry().topLeft() + QPoint(50, 50));
    QTRY_COMPARE(form.screen(), screen);
    QTRY_COMPARE(form.devicePixelRatioF(), screen->devicePixelRatio());
}

// Every picture control that shows a picture has it at the window's density.
QString blurredPictures(const Form1& form) {
    QStringList blurred;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        const QPixmap picture = label->pixmap();
        if (picture.isNull()) {
            continue;
        }
        const qreal ratio = form.devicePixelRatioF();
        if (picture.devicePixelRatio() != ratio || picture.size() != label->size() * ratio) {
            blurred << QStringLiteral("%1: %2×%3 at %4")
                           .arg(label->objectName())
                           .arg(picture.width())
                           .arg(picture.height())
                           .arg(picture.devicePixelRatio());
        }
    }
    return blurred.join(QLatin1Char('\n'));
}

} // namespace

Q_DECLARE_METATYPE(When)

void ScreenChangeTest::picturesAreDrawnAgainForTheNewScreen_data() {
    QTest::addColumn<When>("when");
    QTest::addColumn<QStringList>("screens");
    QTest::newRow("dense, before the first question")
        << When::BeforeFirstQuestion << QStringList{"dense"};
    QTest::newRow("dense, answering") << When::Answering << QStringList{"dense"};
    QTest::newRow("dense, solved") << When::Solved << QStringList{"dense"};
    QTest::newRow("dense and back, answering") << When::Answering << QStringList{"dense", "plain"};
    QTest::newRow("dense and back, before the first question")
        << When::BeforeFirstQuestion << QStringList{"dense", "plain"};
}

void ScreenChangeTest::picturesAreDrawnAgainForTheNewScreen() {
    QFETCH(When, when);
    QFETCH(QStringList, screens);
    Form1 form(seeded(31));
    exercise::Drill twin(seeded(31));
    form.move(screenNamed(QStringLiteral("plain"))->geometry().topLeft() + QPoint(50, 50));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.devicePixelRatioF(), 1.0);

    Question question;
    if (when != When::BeforeFirstQuestion) {
        press(Qt::Key_Return); // 出題
        twin.poseQuestion();
        question = std::pair(twin.p(), twin.q());
    }
    if (when == When::Solved) {
        type(number(twin.a()));
        press(Qt::Key_Return);
        type(number(twin.b()));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // 判定
        QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
    }
    for (const QString& screen : screens) {
        moveTo(form, screen);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    if (when == When::BeforeFirstQuestion) {
        press(Qt::Key_Return); // 出題, on the new screen
        twin.poseQuestion();
        question = std::pair(twin.p(), twin.q());
    }

    const QString blurred = blurredPictures(form);
    QVERIFY2(blurred.isEmpty(), qPrintable(blurred));
    const QString misdrawnSlots = slotsMisdrawn(form, question);
    QVERIFY2(misdrawnSlots.isEmpty(), qPrintable(misdrawnSlots));
    const QString banners = bannersMisdrawn(form);
    QVERIFY2(banners.isEmpty(), qPrintable(banners));
}

int main(int argc, char* argv[]) {
    // Two screens side by side on the offscreen platform: one plain, one at twice the density.
    QTemporaryFile config;
    if (!config.open()) {
        qFatal("cannot write the screens' configuration");
    }
    config.write(R"({"screens": [
        {"name": "plain", "x": 0, "y": 0, "width": 1000, "height": 800, "dpr": 1},
        {"name": "dense", "x": 1000, "y": 0, "width": 1000, "height": 800, "dpr": 2}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    ScreenChangeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_change_test.moc"

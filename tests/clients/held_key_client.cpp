// A held key under real X11 key repeat acts as one press of it would: the X server repeats the
// key, and Qt passes some repeats on as a release and a new press.

#include "pupil.h"

namespace {

// How many repeats the program sees before the key is let go.
constexpr int repeats = 25;

// Where the window is when the key goes down.
enum class Setup { Start, Text1, Text2, Right, Wrong };

// What the pupil sees, and how often each button was clicked.
QStringList seen(const Form1& form, int questionClicks, int judgeClicks) {
    return {control<QLabel>(form, "Label2")->text(),
            control<QLabel>(form, "Label3")->text(),
            control<QLineEdit>(form, "Text1")->text(),
            control<QLineEdit>(form, "Text2")->text(),
            focusedName(),
            QStringLiteral("出題 clicked %1").arg(questionClicks),
            QStringLiteral("判定 clicked %1").arg(judgeClicks)};
}

} // namespace

class HeldKeyClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void heldKeyActsAsOnePress_data();
    void heldKeyActsAsOnePress();

private:
    // Brings a fresh window to `setup` by keys, presses `key` (held or tapped) and tells what
    // the pupil sees then.
    void press(Setup setup, const char* key, Qt::Key qtKey, bool held, QStringList& after);

    XKeys keys_;
    KeyLog log_;
};

void HeldKeyClient::initTestCase() {
    QVERIFY2(keys_.connected(), "no X display");
    // A desktop's repeat rate, with a shorter wait before the first repeat; Qt disguises
    // repeats more often at this rate than at quicker ones.
    keys_.setRepeat(250, 40);
}

void HeldKeyClient::heldKeyActsAsOnePress_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Qt::Key>("qtKey");
    QTest::newRow("Enter on 出題") << Setup::Start << "Return" << Qt::Key_Return;
    QTest::newRow("Space on 出題") << Setup::Start << "space" << Qt::Key_Space;
    QTest::newRow("Enter in Text1") << Setup::Text1 << "Return" << Qt::Key_Return;
    QTest::newRow("Enter in Text2") << Setup::Text2 << "Return" << Qt::Key_Return;
    QTest::newRow("Enter on 判定, right") << Setup::Right << "Return" << Qt::Key_Return;
    QTest::newRow("Space on 判定, right") << Setup::Right << "space" << Qt::Key_Space;
    QTest::newRow("Enter on 判定, wrong") << Setup::Wrong << "Return" << Qt::Key_Return;
    QTest::newRow("Space on 判定, wrong") << Setup::Wrong << "space" << Qt::Key_Space;
}

void HeldKeyClient::heldKeyActsAsOnePress() {
    QFETCH(Setup, setup);
    QFETCH(QString, key);
    QFETCH(Qt::Key, qtKey);
    QStringList tapped;
    press(setup, key.toLatin1().constData(), qtKey, false, tapped);
    QVERIFY(!QTest::currentTestFailed());
    QStringList held;
    press(setup, key.toLatin1().constData(), qtKey, true, held);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(held, tapped);
}

void HeldKeyClient::press(Setup setup, const char* key, Qt::Key qtKey, bool held,
                          QStringList& after) {
    Form1 form(seeded(21));
    Pupil pupil(form, keys_, log_);
    int questionClicks = 0;
    int judgeClicks = 0;
    QObject::connect(control<QPushButton>(form, "Command1"), &QPushButton::clicked,
                     [&] { ++questionClicks; });
    QObject::connect(control<QPushButton>(form, "Command2"), &QPushButton::clicked,
                     [&] { ++judgeClicks; });
    [&] {
        QVERIFY(pupil.open());
        if (setup == Setup::Start) {
            return;
        }
        QVERIFY(pupil.tap("Return"));
        QTRY_COMPARE(focusedName(), QStringLiteral("Text1"));
        QVERIFY(pupil.type(number(form.drill().a())));
        if (setup == Setup::Text1) {
            return;
        }
        QVERIFY(pupil.tap("Return"));
        const int second = setup == Setup::Wrong ? form.drill().b() + 20 : form.drill().b();
        QVERIFY(pupil.type(number(second)));
        if (setup == Setup::Text2) {
            return;
        }
        QVERIFY(pupil.tap("Return"));
        QCOMPARE(focusedName(), QStringLiteral("Command2"));
    }();
    questionClicks = 0;
    judgeClicks = 0;
    if (held) {
        QVERIFY(pupil.hold(key, qtKey, repeats));
    } else {
        QVERIFY(pupil.tap(key));
    }
    after = seen(form, questionClicks, judgeClicks);
}

QTEST_MAIN(HeldKeyClient)
#include "held_key_client.moc"

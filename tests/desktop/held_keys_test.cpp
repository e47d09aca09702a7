// A held key acts as one press of it, whether its repeats come marked as repeats or disguised as
// a release and a new press with the release's timestamp, as Qt passes some of them on X11.

#include "drive.h"

#include <QRegularExpression>

namespace {

// Where the window is when the key goes down.
enum class Setup { Start, Text1, Text2, Right, Wrong };

// One key event as the window system delivers it.
struct Stroke {
    QEvent::Type type;
    bool autoRepeat;
    quint64 timestamp;
};

using Strokes = QVector<Stroke>;

Stroke down(quint64 at) {
    return {QEvent::KeyPress, false, at};
}
Stroke repeat(quint64 at) {
    return {QEvent::KeyPress, true, at};
}
Stroke up(quint64 at) {
    return {QEvent::KeyRelease, false, at};
}

void send(Qt::Key key, const Strokes& strokes) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    for (const Stroke& stroke : strokes) {
        QKeyEvent event(stroke.type, key, Qt::NoModifier, text, stroke.autoRepeat);
        event.setTimestamp(stroke.timestamp);
        QApplication::sendEvent(focused(), &event);
    }
}

void bringTo(Form1& form, Setup setup) {
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (setup == Setup::Start) {
        return;
    }
    control<QPushButton>(form, "Command1")->click();
    type(number(form.drill().a()));
    if (setup == Setup::Text1) {
        return;
    }
    press(Qt::Key_Return);
    type(number(setup == Setup::Wrong ? form.drill().b() + 20 : form.drill().b()));
    if (setup == Setup::Text2) {
        return;
    }
    press(Qt::Key_Return);
    QCOMPARE(focusedName(), QStringLiteral("Command2"));
}

// What the pupil sees, and how often each button was clicked.
QStringList after(Setup setup, Qt::Key key, const Strokes& strokes) {
    Form1 form(seeded(31));
    int questionClicks = 0;
    int judgeClicks = 0;
    bringTo(form, setup);
    QObject::connect(control<QPushButton>(form, "Command1"), &QPushButton::clicked,
                     [&] { ++questionClicks; });
    QObject::connect(control<QPushButton>(form, "Command2"), &QPushButton::clicked,
                     [&] { ++judgeClicks; });
    send(key, strokes);
    return seen(form, questionClicks, judgeClicks);
}

} // namespace

class HeldKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void heldKeyActsAsOnePress_data();
    void heldKeyActsAsOnePress();
    void nextPressActsAgain_data();
    void nextPressActsAgain();
};

void HeldKeysTest::heldKeyActsAsOnePress_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Strokes>("held");
    const Strokes marked{down(100), repeat(140), repeat(180), repeat(220), up(230)};
    const Strokes disguised{down(100), up(140), down(140), up(180), down(180), up(230)};
    const struct {
        const char* name;
        Setup setup;
        Qt::Key key;
    } places[] = {
        {"Enter on 出題", Setup::Start, Qt::Key_Return},
        {"Space on 出題", Setup::Start, Qt::Key_Space},
        {"Enter in Text1", Setup::Text1, Qt::Key_Return},
        {"Enter in Text2", Setup::Text2, Qt::Key_Return},
        {"Enter on 判定, right", Setup::Right, Qt::Key_Return},
        {"Space on 判定, right", Setup::Right, Qt::Key_Space},
        {"Enter on 判定, wrong", Setup::Wrong, Qt::Key_Return},
        {"Space on 判定, wrong", Setup::Wrong, Qt::Key_Space},
    };
    for (const auto& place : places) {
        QTest::addRow("%s, marked repeats", place.name) << place.setup << place.key << marked;
        QTest::addRow("%s, disguised repeats", place.name) << place.setup << place.key << disguised;
    }
}

void HeldKeysTest::heldKeyActsAsOnePress() {
    QFETCH(Setup, setup);
    QFETCH(Qt::Key, key);
    QFETCH(Strokes, held);
    const QStringList tapped = after(setup, key, {down(100), up(110)});
    QCOMPARE(after(setup, key, held), tapped);
}

// A press with a timestamp of its own is the pupil's next press, however soon it comes.
void HeldKeysTest::nextPressActsAgain_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

void HeldKeysTest::nextPressActsAgain() {
    QFETCH(Qt::Key, key);
    const QStringList seen = after(Setup::Right, key, {down(100), up(110), down(111), up(120)});
    QCOMPARE(seen.at(0), QStringLiteral("第2問"));
    QCOMPARE(seen.mid(4), (QStringList{"Text1", "出題 clicked 1", "判定 clicked 1"}));
}

QTEST_MAIN(HeldKeysTest)
#include "held_keys_test.moc"

// A held key acts as one press of it, whether its repeats come marked as repeats or disguised as
// a release and a new press with the release's timestamp, as Qt passes some of them on X11, or
// handed back by an input method with no timestamp at all.

#include "drive.h"

#include <QAbstractEventDispatcher>
#include <QRegularExpression>
#include <xcb/xproto.h>

namespace {

// Where the window is when the key goes down.
enum class Setup { Start, Text1, Text2, Right, Wrong };

// One key event as the window system delivers it; through an input method, also the X server's
// event it came from (at `xTime`), which the input method may keep (`handedOn` false).
struct Stroke {
    QEvent::Type type;
    bool autoRepeat;
    quint64 timestamp;
    quint32 xTime = 0;
    bool handedOn = true;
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

// Through fcitx5, which hands back the X server's key events that it does not take with no
// timestamp, and marked as repeats as Qt marked them.
Stroke takenDown(quint32 x) {
    return {QEvent::KeyPress, false, 0, x, false};
}
Stroke backDown(quint32 x) {
    return {QEvent::KeyPress, false, 0, x};
}
Stroke backRepeat(quint32 x) {
    return {QEvent::KeyPress, true, 0, x};
}
Stroke backUp(quint32 x) {
    return {QEvent::KeyRelease, false, 0, x};
}
Stroke backRepeatUp(quint32 x) {
    return {QEvent::KeyRelease, true, 0, x};
}

// X's key codes of Enter and Space on a PC keyboard.
quint8 xKeyCode(Qt::Key key) {
    return key == Qt::Key_Space ? 65 : 36;
}

// The X server's key event, as the xcb platform hands it to the application's native filters
// before it reaches Qt's keyboard or the input method.
void sendX(Qt::Key key, const Stroke& stroke) {
    xcb_key_press_event_t event{};
    event.response_type = stroke.type == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    event.detail = xKeyCode(key);
    event.time = stroke.xTime;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent(
        QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

void send(Qt::Key key, const Strokes& strokes) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    for (const Stroke& stroke : strokes) {
        if (stroke.xTime != 0) {
            sendX(key, stroke);
        }
        if (!stroke.handedOn) {
            continue;
        }
        QKeyEvent event(stroke.type, key, Qt::NoModifier, stroke.xTime != 0 ? xKeyCode(key) : 0, 0,
                        0, text, stroke.autoRepeat);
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
    void keysHandedBackActAsTheXServerSent_data();
    void keysHandedBackActAsTheXServerSent();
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

// Enter in a box whose composition the input method commits on its press: the input method keeps
// that press and hands the rest back with no timestamp. A hold then confirms nothing, and a
// second press confirms once, however soon.
void HeldKeysTest::keysHandedBackActAsTheXServerSent_data() {
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<int>("presses");
    QTest::newRow("held, its repeats marked")
        << Strokes{takenDown(100),    backRepeatUp(760), backRepeat(760),
                   backRepeatUp(800), backRepeat(800),   backUp(830)}
        << 0;
    QTest::newRow("held, its first repeat disguised")
        << Strokes{takenDown(100),    backUp(760),     backDown(760),
                   backRepeatUp(800), backRepeat(800), backUp(830)}
        << 0;
    QTest::newRow("held, every repeat disguised")
        << Strokes{takenDown(100), backUp(760),   backDown(760),
                   backUp(800),    backDown(800), backUp(830)}
        << 0;
    QTest::newRow("let go, pressed again at once")
        << Strokes{takenDown(100), backUp(160), backDown(200), backUp(260)} << 1;
    QTest::newRow("let go, pressed again, then held, its first repeat disguised")
        << Strokes{takenDown(100), backUp(160),    backDown(900),
                   backUp(1560),   backDown(1560), backUp(1600)}
        << 1;
    QTest::newRow("held, let go, pressed again at once")
        << Strokes{takenDown(100), backUp(760),   backDown(760),
                   backUp(800),    backDown(840), backUp(900)}
        << 1;
}

void HeldKeysTest::keysHandedBackActAsTheXServerSent() {
    QFETCH(Strokes, strokes);
    QFETCH(int, presses);
    Strokes tapped;
    for (int i = 0; i < presses; ++i) {
        tapped << down(100) << up(110);
    }
    const QStringList expected = after(Setup::Text1, Qt::Key_Return, tapped);
    QCOMPARE(after(Setup::Text1, Qt::Key_Return, strokes), expected);
}

QTEST_MAIN(HeldKeysTest)
#include "held_keys_test.moc"

#pragma once

// One hold of Enter or Space at one place in the drill, to compare with one press there.

#include "pupil.h"

// Where the window is when the key goes down; Composing: in Text1, ３ composing.
enum class Setup { Start, Text1, Text2, Right, Wrong, Composing };

// Every place a hold can start, with the key held there and where one press of it puts the
// focus. With an input method on, Space held on a button that puts the focus into a box goes
// on into the box: the input method takes the key before the window sees it, and Mozc types
// U+3000 for it. Those two places are left out then. Enter held while ３ composes commits it
// only, as one press does; its first repeat comes now and then as a release and a new press
// that Qt does not mark, and the input method hands both back with no time, so that hold is
// tried five times.
inline void addHoldRows(bool inputMethod) {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Qt::Key>("qtKey");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Enter on 出題") << Setup::Start << "Return" << Qt::Key_Return << "Text1";
    if (!inputMethod) {
        QTest::newRow("Space on 出題") << Setup::Start << "space" << Qt::Key_Space << "Text1";
    }
    QTest::newRow("Enter in Text1") << Setup::Text1 << "Return" << Qt::Key_Return << "Text2";
    QTest::newRow("Enter in Text2") << Setup::Text2 << "Return" << Qt::Key_Return << "Command2";
    QTest::newRow("Enter on 判定, right")
        << Setup::Right << "Return" << Qt::Key_Return << "Command1";
    QTest::newRow("Space on 判定, right") << Setup::Right << "space" << Qt::Key_Space << "Command1";
    QTest::newRow("Enter on 判定, wrong") << Setup::Wrong << "Return" << Qt::Key_Return << "Text1";
    if (!inputMethod) {
        QTest::newRow("Space on 判定, wrong")
            << Setup::Wrong << "space" << Qt::Key_Space << "Text1";
        return;
    }
    for (int i = 1; i <= 5; ++i) {
        QTest::addRow("Enter while ３ composes, %d", i)
            << Setup::Composing << "Return" << Qt::Key_Return << "Text1";
    }
}

// Brings a fresh window to `setup` by keys, presses `key` there (held until the program has
// seen it repeat, or once) and tells what the pupil sees then and how often each button was
// clicked.
inline void pressAt(XKeys& keys, KeyLog& log, bool composes, Setup setup, const QString& key,
                    Qt::Key qtKey, const QString& focus, bool held, QStringList& after) {
    constexpr int repeats = 25;
    Form1 form(seeded(21));
    Pupil pupil(form, keys, log, composes);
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
        if (setup == Setup::Composing) {
            QVERIFY(Pupil::inputMethodIs(true));
            QVERIFY(pupil.type(QStringLiteral("3")));
            QTRY_COMPARE(log.preedit(), QStringLiteral("３"));
            return;
        }
        QVERIFY(pupil.fill(number(form.drill().a())));
        if (setup == Setup::Text1) {
            return;
        }
        QVERIFY(pupil.confirm());
        QVERIFY(
            pupil.fill(number(setup == Setup::Wrong ? form.drill().b() + 20 : form.drill().b())));
        if (setup == Setup::Text2) {
            return;
        }
        QVERIFY(pupil.confirm());
        QCOMPARE(focusedName(), QStringLiteral("Command2"));
    }();
    if (QTest::currentTestFailed()) {
        return;
    }
    questionClicks = 0;
    judgeClicks = 0;
    const QByteArray name = key.toLatin1();
    if (held) {
        QVERIFY(pupil.hold(name.constData(), qtKey, repeats));
    } else {
        QVERIFY(pupil.tap(name.constData()));
    }
    // Through the input method, keys reach the window a little later.
    if (setup == Setup::Composing) {
        QTRY_VERIFY(log.preedit().isEmpty() &&
                    !control<QLineEdit>(form, "Text1")->text().isEmpty());
    }
    QTRY_COMPARE(focusedName(), focus);
    QVERIFY(pupil.settle());
    after = seen(form, questionClicks, judgeClicks);
}

// The current row's key held at its place leaves the window as one press of it does.
inline void checkHeldKeyActsAsOnePress(XKeys& keys, KeyLog& log, bool composes) {
    QFETCH(Setup, setup);
    QFETCH(QString, key);
    QFETCH(Qt::Key, qtKey);
    QFETCH(QString, focus);
    QStringList pressed;
    pressAt(keys, log, composes, setup, key, qtKey, focus, false, pressed);
    QVERIFY(!QTest::currentTestFailed());
    QStringList held;
    pressAt(keys, log, composes, setup, key, qtKey, focus, true, held);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(held, pressed);
}

// The drill with a real Japanese input method: Mozc under fcitx5 or IBus (Qt's own IBus input
// context), typed into through the X server. Run by mozc_session.sh, which starts the framework
// with Mozc on in every new window.

#include "held_key.h"

class InputMethodClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { log_.clearTrace(); }
    // A failed case shows what the window saw of keys, focus and input method, in order.
    void cleanup() {
        if (QTest::currentTestFailed()) {
            log_.printTrace();
        }
    }
    void enterCommitsThenConfirms_data();
    void enterCommitsThenConfirms();
    void leavingKeepsACancelledCompositionOut_data();
    void leavingKeepsACancelledCompositionOut();
    void enterDuringConversionOnlyCommits();
    void inputMethodOffAndOnAgain();
    void wholeQuestionToRight();
    void heldKeyActsAsOnePress_data() { addHoldRows(true); }
    void heldKeyActsAsOnePress();
    void humanRhythmGivesTheSameAnswer_data();
    void humanRhythmGivesTheSameAnswer();

private:
    // Sends one more key through the input method and waits until it composes it, so that
    // whatever the input method did with the keys before has reached the program; then drops
    // that composition again with `cancel` (Escape, or BackSpace over its one character).
    void roundTrip(Pupil& pupil, const char* cancel = "Escape");
    // Control+Space (Hankaku/Zenkaku under IBus), as a pupil turns the input method off or on.
    void switchInputMethod(bool on);
    // Plays keys as a pupil's fingers do, the gaps between them kept: xdotool's keydown, keyup
    // and sleep steps in one run, while the window goes on taking its events.
    static bool play(const QStringList& steps);

    XKeys keys_;
    KeyLog log_;
};

namespace {

QLineEdit* box(const Form1& form, const char* name) {
    return control<QLineEdit>(form, name);
}

// Rolled keys and quick double taps, at a gap (ms) the row gives.
enum class Rhythm {
    // ３ committed; Enter down, 5 down `gap` later, Enter up, 5 up.
    RolledInto5,
    // ３ committed; Enter down and up, 5 down `gap` later.
    LetGoThen5,
    // b committed; Enter twice, `gap` between the first release and the second press.
    DoubleTap,
    // ３ composing; Enter twice as above, the second rolling into 5.
    DoubleTapRolledInto5,
};

QString seconds(int ms) {
    return QString::number(ms / 1000.0, 'f', 3);
}

QStringList strokes(Rhythm rhythm, int gap) {
    const QString g = seconds(gap);
    switch (rhythm) {
    case Rhythm::RolledInto5:
        return {"keydown", "Return", "sleep",  g,       "keydown", "5",     "sleep",
                "0.040",   "keyup",  "Return", "sleep", "0.030",   "keyup", "5"};
    case Rhythm::LetGoThen5:
        return {"keydown", "Return",  "sleep", "0.070", "keyup", "Return", "sleep",
                g,         "keydown", "5",     "sleep", "0.050", "keyup",  "5"};
    case Rhythm::DoubleTap:
        return {"keydown", "Return",  "sleep",  "0.060", "keyup", "Return", "sleep",
                g,         "keydown", "Return", "sleep", "0.060", "keyup",  "Return"};
    case Rhythm::DoubleTapRolledInto5:
        return {"keydown", "Return", "sleep", "0.060", "keyup",   "Return", "sleep", g,
                "keydown", "Return", "sleep", "0.040", "keydown", "5",      "sleep", "0.040",
                "keyup",   "Return", "sleep", "0.030", "keyup",   "5"};
    }
    return {};
}

} // namespace

void InputMethodClient::initTestCase() {
    QVERIFY2(keys_.connected(), "no X display");
    keys_.setRepeat(250, 40);
    // Mozc's own key to turn it off and on under IBus, which a US keyboard lacks.
    QVERIFY(!Pupil::underIBus() || keys_.bind("Zenkaku_Hankaku"));
}

void InputMethodClient::roundTrip(Pupil& pupil, const char* cancel) {
    QVERIFY(pupil.type(QStringLiteral("5")));
    QTRY_COMPARE(log_.preedit(), QStringLiteral("５"));
    QVERIFY(pupil.tap(cancel));
    QTRY_COMPARE(log_.preedit(), QString());
}

void InputMethodClient::switchInputMethod(bool on) {
    if (Pupil::underIBus()) {
        // IBus's own Control+Space belongs to its panel.
        keys_.tap("Zenkaku_Hankaku");
    } else {
        keys_.down("Control_L");
        keys_.tap("space");
        keys_.up("Control_L");
    }
    QVERIFY(Pupil::inputMethodIs(on));
}

void InputMethodClient::enterCommitsThenConfirms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("cancel");
    for (const char* cancel : {"Escape", "BackSpace"}) {
        QTest::addRow("3, %s", cancel) << "3"
                                       << "３"
                                       << "＋3" << cancel;
        // Mozc writes a minus before digits as U+2212.
        QTest::addRow("-10, %s", cancel) << "-10"
                                         << "−１０"
                                         << "－10" << cancel;
    }
}

// The first Enter commits the composition and goes no further; the second confirms, and a
// composition cancelled between the two stays out of the box.
void InputMethodClient::enterCommitsThenConfirms() {
    QFETCH(QString, typed);
    QFETCH(QString, composed);
    QFETCH(QString, confirmed);
    QFETCH(QString, cancel);
    Form1 form(seeded(41));
    Pupil pupil(form, keys_, log_, true);
    QVERIFY(pupil.pose());

    QVERIFY(pupil.type(typed));
    QTRY_COMPARE(log_.preedit(), composed);
    QCOMPARE(box(form, "Text1")->text(), QString());
    QVERIFY(pupil.tap("Return"));
    QTRY_COMPARE(box(form, "Text1")->text(), composed);
    QCOMPARE(log_.preedit(), QString());
    roundTrip(pupil, cancel.toLatin1().constData());
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
    QCOMPARE(box(form, "Text1")->text(), composed);

    QVERIFY(pupil.tap("Return"));
    QTRY_COMPARE(box(form, "Text1")->text(), confirmed);
    QTRY_COMPARE(focusedName(), QStringLiteral("Text2"));
}

void InputMethodClient::leavingKeepsACancelledCompositionOut_data() {
    QTest::addColumn<QString>("leave");
    QTest::newRow("Tab") << "Tab";
    QTest::newRow("a click in b の答え") << "click";
}

// Tab or a click moves the focus on from a box, as Enter does, without a cancelled ５ in it.
void InputMethodClient::leavingKeepsACancelledCompositionOut() {
    QFETCH(QString, leave);
    Form1 form(seeded(41));
    Pupil pupil(form, keys_, log_, true);
    QVERIFY(pupil.pose());
    QVERIFY(pupil.fill(QStringLiteral("3")));
    roundTrip(pupil);
    QCOMPARE(box(form, "Text1")->text(), QStringLiteral("３"));

    if (leave == QStringLiteral("Tab")) {
        QVERIFY(pupil.tap("Tab"));
    } else {
        QLineEdit* b = box(form, "Text2");
        keys_.click(b->mapToGlobal(b->rect().center()));
        QVERIFY(pupil.settle());
    }
    QTRY_COMPARE(focusedName(), QStringLiteral("Text2"));
    QCOMPARE(box(form, "Text1")->text(), QStringLiteral("３"));
}

// Enter picks the candidate that Space converted to, and confirms nothing.
void InputMethodClient::enterDuringConversionOnlyCommits() {
    Form1 form(seeded(42));
    Pupil pupil(form, keys_, log_, true);
    QVERIFY(pupil.pose());

    QVERIFY(pupil.type(QStringLiteral("3")));
    QTRY_COMPARE(log_.preedit(), QStringLiteral("３"));
    const int composing = log_.composed();
    QVERIFY(pupil.tap("space"));
    QTRY_VERIFY(log_.composed() > composing);
    QVERIFY(!log_.preedit().isEmpty());
    QVERIFY(pupil.tap("Return"));
    QTRY_VERIFY(log_.preedit().isEmpty() && !box(form, "Text1")->text().isEmpty());
    const QString committed = box(form, "Text1")->text();
    roundTrip(pupil);
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
    QCOMPARE(box(form, "Text1")->text(), committed);
}

// The pupil's key turns the input method off and on; numbers confirm either way.
void InputMethodClient::inputMethodOffAndOnAgain() {
    Form1 form(seeded(43));
    Pupil composing(form, keys_, log_, true);
    Pupil plain(form, keys_, log_, false);
    QVERIFY(composing.open());
    QVERIFY(composing.tap("Return"));
    QTRY_COMPARE(focusedName(), QStringLiteral("Text1"));
    const int a = form.drill().a();
    const int b = form.drill().b();
    QVERIFY(composing.fill(number(a)));
    QVERIFY(composing.confirm());
    QCOMPARE(box(form, "Text1")->text(), confirmed(a));

    switchInputMethod(false);
    QVERIFY2(plain.fill(number(b)),
             qPrintable(QStringLiteral("b の答え shows \"%1\", composing \"%2\"")
                            .arg(box(form, "Text2")->text(), log_.preedit())));
    QCOMPARE(log_.preedit(), QString());
    QVERIFY(plain.confirm());
    QCOMPARE(box(form, "Text2")->text(), confirmed(b));
    QCOMPARE(focusedName(), QStringLiteral("Command2"));
    QVERIFY(plain.tap("Return"));
    QTRY_COMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
    QVERIFY(plain.tap("Return"));
    QTRY_COMPARE(control<QLabel>(form, "Label2")->text(), QStringLiteral("第2問"));
    QTRY_COMPARE(focusedName(), QStringLiteral("Text1"));

    switchInputMethod(true);
    QVERIFY(composing.fill(number(form.drill().a())));
    QVERIFY(composing.confirm());
    QCOMPARE(box(form, "Text1")->text(), confirmed(form.drill().a()));
    QCOMPARE(focusedName(), QStringLiteral("Text2"));
}

void InputMethodClient::wholeQuestionToRight() {
    Form1 form(seeded(44));
    Pupil pupil(form, keys_, log_, true);
    QVERIFY(pupil.pose());
    QVERIFY(pupil.fill(number(form.drill().a())));
    QVERIFY(pupil.confirm());
    QVERIFY(pupil.fill(number(form.drill().b())));
    QVERIFY(pupil.confirm());
    QCOMPARE(focusedName(), QStringLiteral("Command2"));
    QVERIFY(pupil.tap("Return"));
    QTRY_COMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
    QCOMPARE(focusedName(), QStringLiteral("Command1"));
    QCOMPARE(box(form, "Text1")->text(), confirmed(form.drill().a()));
    QCOMPARE(box(form, "Text2")->text(), confirmed(form.drill().b()));
    QCOMPARE(control<QLabel>(form, "Label2")->text(), QStringLiteral("第1問"));
}

// With Mozc on, too: held Space on 判定 after a right answer types no U+3000 into a new question.
void InputMethodClient::heldKeyActsAsOnePress() {
    checkHeldKeyActsAsOnePress(keys_, log_, true);
}

bool InputMethodClient::play(const QStringList& steps) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), steps);
    return QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

void InputMethodClient::humanRhythmGivesTheSameAnswer_data() {
    QTest::addColumn<Rhythm>("rhythm");
    QTest::addColumn<int>("gap");
    // Each five times over a human range, to show they do not flake.
    const struct {
        const char* name;
        Rhythm rhythm;
        int low;
        int high;
    } rows[] = {
        {"Enter rolling into 5", Rhythm::RolledInto5, 30, 60},
        {"Enter let go, 5 at once", Rhythm::LetGoThen5, 10, 40},
        {"double Enter to confirm and judge", Rhythm::DoubleTap, 40, 80},
        {"double Enter to commit and confirm, rolling into 5", Rhythm::DoubleTapRolledInto5, 40,
         80},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < 5; ++i) {
            const int gap = row.low + (row.high - row.low) * i / 4;
            QTest::addRow("%s, %d ms", row.name, gap) << row.rhythm << gap;
        }
    }
}

// Keys overlapped or tapped twice quickly give what the same keys pressed one by one give: ＋3
// confirmed with ５ composing in Text2, or ○ once.
void InputMethodClient::humanRhythmGivesTheSameAnswer() {
    QFETCH(Rhythm, rhythm);
    QFETCH(int, gap);
    Form1 form(seeded(45));
    Pupil pupil(form, keys_, log_, true);
    QVERIFY(pupil.pose());

    if (rhythm == Rhythm::DoubleTap) {
        QVERIFY(pupil.fill(number(form.drill().a())));
        QVERIFY(pupil.confirm());
        QVERIFY(pupil.fill(number(form.drill().b())));
        QVERIFY(play(strokes(rhythm, gap)));
        QVERIFY(pupil.settle());
        QTRY_COMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
        QCOMPARE(focusedName(), QStringLiteral("Command1"));
        QCOMPARE(control<QLabel>(form, "Label2")->text(), QStringLiteral("第1問"));
        QCOMPARE(box(form, "Text2")->text(), confirmed(form.drill().b()));
        return;
    }
    QVERIFY(pupil.type(QStringLiteral("3")));
    QTRY_COMPARE(log_.preedit(), QStringLiteral("３"));
    if (rhythm != Rhythm::DoubleTapRolledInto5) {
        QVERIFY(pupil.tap("Return"));
        QTRY_COMPARE(box(form, "Text1")->text(), QStringLiteral("３"));
    }
    QVERIFY(play(strokes(rhythm, gap)));
    QVERIFY(pupil.settle());
    QTRY_COMPARE(log_.preedit(), QStringLiteral("５"));
    QCOMPARE(focusedName(), QStringLiteral("Text2"));
    QCOMPARE(box(form, "Text1")->text(), QStringLiteral("＋3"));
    QCOMPARE(box(form, "Text2")->text(), QString());
}

QTEST_MAIN(InputMethodClient)
#include "input_method_client.moc"

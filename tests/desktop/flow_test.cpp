// The screen flow, driven through the real window with keys and mouse clicks.

#include "drive.h"
#include "exercise/expression_layout.h"

#include <QRegularExpression>

namespace {

// isVisible is true only when the control and every ancestor up to the window are shown, so in an
// opened window this asks whether the pupil could see the control.
bool shown(const Form1& form, const char* name) {
    return control(form, name)->isVisible();
}

} // namespace

// Each private slot is one test that Qt Test runs in declaration order, each building its own
// window from a fixed seed, so no state passes from one test to the next.
class FlowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row; the pattern matches any message, so a single
    // qWarning from the window fails that test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void startShowsOnlyBannersAndQuestionButton();
    void wholeQuestionByKeyboardAlone();
    void wholeQuestionByMouse();
    void answersInEitherOrderAreRight();
    void wrongAnswerKeepsQuestionNumberAndEmptiesBoxes();
    void oneEmptyBoxGivesQuestionMark();
    void enterOnEmptyBoxKeepsFocus();
    void keypadEnterConfirmsToo();
    // A slot ending in _data fills a table of rows, and Qt Test runs the slot of the same name
    // once per row, reading the row with QFETCH.
    void enterOnNonNumberKeepsTextSelected_data();
    void enterOnNonNumberKeepsTextSelected();
    void fullWidthInputConfirms_data();
    void fullWidthInputConfirms();
    void textCommittedByInputMethodIsNotConfirmed();
    void gotFocusEmptiesBoxes_data();
    void gotFocusEmptiesBoxes();
    void refocusingTheWindowKeepsTypedText();
    void enterInText2WhenSolvedKeepsFocus();
    void tabSkipsHiddenControls();
    void slotGlyphsFollowTheLayout();
};

namespace {

// QAbstractButton::click emits clicked without needing focus or a key, for tests that only need a
// question posed.
void pose(Form1& form) {
    control<QPushButton>(form, "Command1")->click();
}

// Types the right answer into both boxes and confirms each with Enter.
void answer(Form1& form, int first, int second) {
    // Requires focus in Text1, as left by posing; the first Enter moves it to Text2 and the second
    // to Command2, so the caller's next Enter presses 判定.
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
    type(number(first));
    press(Qt::Key_Return);
    type(number(second));
    press(Qt::Key_Return);
    Q_UNUSED(form);
}

} // namespace

void FlowTest::startShowsOnlyBannersAndQuestionButton() {
    Form1 form(seeded(1));
    open(form);
    QStringList visible;
    // findChildren searches the whole tree, so controls inside strips are counted too; sorting
    // makes the check independent of creation order.
    for (const QWidget* child : form.findChildren<QWidget*>()) {
        if (child->isVisible()) {
            visible << child->objectName();
        }
    }
    visible.sort();
    QCOMPARE(visible, (QStringList{"Command1", "Image20", "Image99"}));
    QCOMPARE(focusedName(), QStringLiteral("Command1"));
    // No question is counted until 出題 is pressed the first time.
    QCOMPARE(form.drill().questionNo(), 0);
}

void FlowTest::wholeQuestionByKeyboardAlone() {
    Form1 form(seeded(2));
    open(form);
    // Focus starts on Command1, so Return is delivered to that button and clicks it.
    press(Qt::Key_Return); // 出題
    QCOMPARE(control<QLabel>(form, "Label2")->text(), QStringLiteral("第1問"));
    QVERIFY(shown(form, "Command2") && !shown(form, "Command1"));
    QVERIFY(shown(form, "Text1") && shown(form, "Text2") && shown(form, "Label1"));

    const int a = form.drill().a();
    const int b = form.drill().b();
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
    type(number(a));
    press(Qt::Key_Return);
    // Enter rewrites the typed number in its confirmed form, e.g. a = 3 becomes "＋3" and a = -10
    // becomes "－10".
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), confirmed(a));
    QCOMPARE(focusedName(), QStringLiteral("Text2"));
    type(number(b));
    press(Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(form, "Text2")->text(), confirmed(b));
    QCOMPARE(focusedName(), QStringLiteral("Command2"));

    press(Qt::Key_Return); // 判定
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
    QVERIFY(shown(form, "Command1") && !shown(form, "Command2"));
    QCOMPARE(focusedName(), QStringLiteral("Command1"));
    // The right answer stays on view.
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), confirmed(a));

    // Space also clicks the focused button; the new question clears the mark, both boxes and moves
    // focus back to Text1.
    press(Qt::Key_Space); // 出題 again, by the other key a button takes
    QCOMPARE(control<QLabel>(form, "Label2")->text(), QStringLiteral("第2問"));
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QString());
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), QString());
    QCOMPARE(control<QLineEdit>(form, "Text2")->text(), QString());
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
}

void FlowTest::wholeQuestionByMouse() {
    Form1 form(seeded(3));
    open(form);
    QTest::mouseClick(control(form, "Command1"), Qt::LeftButton);
    // Clicking into a box that is still empty while answering; the digits typed afterwards are
    // never confirmed with Enter, yet 判定 still judges them right.
    QTest::mouseClick(control(form, "Text1"), Qt::LeftButton);
    type(number(form.drill().a()));
    QTest::mouseClick(control(form, "Text2"), Qt::LeftButton);
    type(number(form.drill().b()));
    QTest::mouseClick(control(form, "Command2"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
    QCOMPARE(focusedName(), QStringLiteral("Command1"));
}

void FlowTest::answersInEitherOrderAreRight() {
    Form1 form(seeded(4));
    open(form);
    pose(form);
    // b goes into Text1 and a into Text2; the third Enter lands on Command2, where answer left the
    // focus.
    answer(form, form.drill().b(), form.drill().a());
    press(Qt::Key_Return);
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
}

void FlowTest::wrongAnswerKeepsQuestionNumberAndEmptiesBoxes() {
    Form1 form(seeded(5));
    open(form);
    pose(form);
    const int a = form.drill().a();
    const int b = form.drill().b();
    // Negating both numbers gives a pair this seed's question does not accept, so 判定 marks it ×.
    answer(form, -a, -b);
    press(Qt::Key_Return);
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("×"));
    QCOMPARE(control<QLabel>(form, "Label2")->text(), QStringLiteral("第1問"));
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), QString());
    QCOMPARE(control<QLineEdit>(form, "Text2")->text(), QString());
    // 出題 stays hidden until the question is answered right, so the pupil must answer again.
    QVERIFY(!shown(form, "Command1"));
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
    // The same question is still to be answered.
    QCOMPARE(form.drill().a(), a);
    QCOMPARE(form.drill().b(), b);
}

void FlowTest::oneEmptyBoxGivesQuestionMark() {
    Form1 form(seeded(6));
    open(form);
    pose(form);
    // Only Text1 is filled and confirmed; 判定 is clicked by mouse because focus now sits in the
    // empty Text2.
    type(number(form.drill().a()));
    press(Qt::Key_Return);
    QTest::mouseClick(control(form, "Command2"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("？"));
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), QString());
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
}

void FlowTest::enterOnEmptyBoxKeepsFocus() {
    Form1 form(seeded(7));
    open(form);
    pose(form);
    // Enter on the empty Text1 neither moves focus nor writes a sign.
    press(Qt::Key_Return);
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), QString());
}

void FlowTest::keypadEnterConfirmsToo() {
    Form1 form(seeded(8));
    open(form);
    pose(form);
    type(QStringLiteral("-4"));
    // The keypad's Enter arrives as Key_Enter with KeypadModifier and confirms like Return,
    // turning ASCII "-4" into "－4".
    QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), QStringLiteral("－4"));
    QCOMPARE(focusedName(), QStringLiteral("Text2"));
}

void FlowTest::enterOnNonNumberKeepsTextSelected_data() {
    QTest::addColumn<QString>("typed");
    // Every row is text the window must not read as a number: letters, a sign without digits, a
    // separator, a currency sign, kana.
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("lone sign") << QStringLiteral("-");
    QTest::newRow("thousands separator") << QStringLiteral("1,000");
    QTest::newRow("yen sign") << QStringLiteral("¥3");
    QTest::newRow("kana") << QStringLiteral("さん");
}

void FlowTest::enterOnNonNumberKeepsTextSelected() {
    QFETCH(QString, typed);
    Form1 form(seeded(9));
    open(form);
    pose(form);
    type(typed);
    press(Qt::Key_Return);
    auto* text1 = control<QLineEdit>(form, "Text1");
    QCOMPARE(text1->text(), typed);
    // The whole text is left selected, which the replacement by typing below relies on.
    QCOMPARE(text1->selectedText(), typed);
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
    // Typing replaces the selection.
    type(QStringLiteral("5"));
    QCOMPARE(text1->text(), QStringLiteral("5"));
}

void FlowTest::fullWidthInputConfirms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Each row pairs committed text with its confirmed form; the prolonged sound mark ー counts as
    // a minus, and zero gets no sign.
    QTest::newRow("３ full-width") << QStringLiteral("３") << QStringLiteral("＋3");
    QTest::newRow("－１０ full-width") << QStringLiteral("－１０") << QStringLiteral("－10");
    QTest::newRow("ー５ hiragana-mode minus") << QStringLiteral("ー５") << QStringLiteral("－5");
    QTest::newRow("-3 unconfirmed ASCII") << QStringLiteral("-3") << QStringLiteral("－3");
    QTest::newRow("0 stays") << QStringLiteral("0") << QStringLiteral("0");
}

void FlowTest::fullWidthInputConfirms() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Form1 form(seeded(10));
    open(form);
    pose(form);
    commit(typed);
    // The commit inserts the text unchanged; only the following Enter converts it.
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), typed);
    press(Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), shown);
    QCOMPARE(focusedName(), QStringLiteral("Text2"));
}

// While the input method composes, Enter goes to it and arrives as a commit, not a key press.
void FlowTest::textCommittedByInputMethodIsNotConfirmed() {
    Form1 form(seeded(11));
    open(form);
    pose(form);
    // A preedit of "さん" with no attributes starts a composition; the commit of "３" ends it, and
    // that must neither confirm the box nor move focus.
    QInputMethodEvent composing(QStringLiteral("さん"), {});
    QApplication::sendEvent(focused(), &composing);
    commit(QStringLiteral("３"));
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), QStringLiteral("３"));
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
}

void FlowTest::gotFocusEmptiesBoxes_data() {
    QTest::addColumn<bool>("solved");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<bool>("emptied");
    // While answering, a click empties either box; once solved, Text1 keeps the right answer on
    // view and only Text2 is emptied, whether reached by mouse or Tab.
    QTest::newRow("Text1 answering, mouse") << false << "Text1" << false << true;
    QTest::newRow("Text2 answering, mouse") << false << "Text2" << false << true;
    QTest::newRow("Text1 solved, mouse") << true << "Text1" << false << false;
    QTest::newRow("Text2 solved, mouse") << true << "Text2" << false << true;
    QTest::newRow("Text1 solved, Tab") << true << "Text1" << true << false;
    QTest::newRow("Text2 solved, Tab") << true << "Text2" << true << true;
}

void FlowTest::gotFocusEmptiesBoxes() {
    QFETCH(bool, solved);
    QFETCH(QString, box);
    QFETCH(bool, byTab);
    QFETCH(bool, emptied);
    Form1 form(seeded(12));
    open(form);
    pose(form);
    answer(form, form.drill().a(), form.drill().b());
    if (solved) {
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("Command1"));
    }
    // control takes a C string, so the row's name is converted to Latin-1 bytes first.
    auto* target = control<QLineEdit>(form, box.toLatin1().constData());
    const QString before = target->text();
    // Both boxes hold confirmed text here, so an empty box afterwards can only come from the focus
    // change.
    QVERIFY(!before.isEmpty());
    if (byTab) {
        // From 出題 the Tab key reaches Text1, then Text2 (判定 is hidden).
        press(Qt::Key_Tab);
        if (box == QStringLiteral("Text2")) {
            press(Qt::Key_Tab);
        }
    } else {
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QCOMPARE(focusedName(), box);
    QCOMPARE(target->text(), emptied ? QString() : before);
}

void FlowTest::refocusingTheWindowKeepsTypedText() {
    Form1 form(seeded(13));
    open(form);
    pose(form);
    type(QStringLiteral("4"));
    // A second top-level window takes activation away; when the form is active again Qt returns
    // focus to Text1, and that return must not empty the box as a click would.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(focusedName(), QStringLiteral("Text1"));
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), QStringLiteral("4"));
}

void FlowTest::enterInText2WhenSolvedKeepsFocus() {
    Form1 form(seeded(14));
    open(form);
    pose(form);
    answer(form, form.drill().a(), form.drill().b());
    press(Qt::Key_Return);
    QTest::mouseClick(control(form, "Text2"), Qt::LeftButton);
    type(QStringLiteral("7"));
    // With the question solved, Enter still confirms "7" as "＋7" but focus stays, since 判定 is
    // hidden and there is nothing to move on to.
    press(Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(form, "Text2")->text(), QStringLiteral("＋7"));
    QCOMPARE(focusedName(), QStringLiteral("Text2"));
    QVERIFY(!shown(form, "Command2"));
}

void FlowTest::tabSkipsHiddenControls() {
    Form1 form(seeded(15));
    open(form);
    pose(form);
    QStringList order;
    // Three Tabs from Text1 go round the focusable visible controls: hidden 出題 and the NoFocus
    // labels are skipped.
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Tab);
        order << focusedName();
    }
    QCOMPARE(order, (QStringList{"Text2", "Command2", "Text1"}));
}

void FlowTest::slotGlyphsFollowTheLayout() {
    Form1 form(seeded(16));
    open(form);
    // Thirty questions in a row, each answered right so the next pose moves on; the last one posed
    // is number 30.
    for (int question = 0; question < 30; ++question) {
        pose(form);
        // layoutExpression gives the expected glyph for each slot, indexed by slot number; slots 1
        // to 9 are checked here.
        const auto expected = exercise::layoutExpression(form.drill().p(), form.drill().q());
        for (std::size_t slot = 1; slot <= 9; ++slot) {
            auto* shiki = control<QLabel>(form, qPrintable(QStringLiteral("shiki%1").arg(slot)));
            const exercise::Glyph glyph = expected.at(slot);
            // Each slot label carries its glyph as a dynamic property holding the enum's integer
            // value, and shows no picture exactly when the glyph is Image0.
            QCOMPARE(shiki->property("glyph").toInt(), static_cast<int>(glyph));
            QCOMPARE(shiki->pixmap().isNull(), glyph == exercise::Glyph::Image0);
        }
        answer(form, form.drill().a(), form.drill().b());
        press(Qt::Key_Return);
        QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
    }
    QCOMPARE(control<QLabel>(form, "Label2")->text(), QStringLiteral("第30問"));
}

// QTEST_MAIN builds the QApplication and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FlowTest)
#include "flow_test.moc"

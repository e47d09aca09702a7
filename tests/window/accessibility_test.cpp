// What a screen reader finds in the window, read through Qt's accessibility interfaces.

#include "drive.h"
#include "exercise/spoken_expression.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Qt Test runs each private slot as a test function, and a slot ending in _data fills the rows
// that its namesake reads with QFETCH.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void controlHasJapaneseName_data();
    void controlHasJapaneseName();
    void expressionRowReadsTheCurrentQuestion();
    void resultMarkIsReadAsAWord_data();
    void resultMarkIsReadAsAWord();
    void changedResultIsAnnounced();
    void newQuestionEmptiesTheSpokenResult();
};

namespace {

// A widget without an interface yields a marker text, so the compare fails with a readable message
// instead of dereferencing null.
QString accessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(kind) : QStringLiteral("(no interface)");
}

// Events that reach assistive tools, as the platform bridge would receive them.
QList<QPair<QObject*, QAccessible::Event>> delivered;

// Installed as the update handler only in changedResultIsAnnounced; it keeps the sender and the
// event type, which is all the count there compares.
void record(QAccessibleEvent* event) {
    delivered.append({event->object(), event->type()});
}

} // namespace

void AccessibilityTest::controlHasJapaneseName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("Text1") << "Text1"
                           << "a の答え";
    QTest::newRow("Text2") << "Text2"
                           << "b の答え";
    QTest::newRow("Command1") << "Command1"
                              << "出題";
    QTest::newRow("Command2") << "Command2"
                              << "判定";
    QTest::newRow("Label2") << "Label2"
                            << "第1問";
    QTest::newRow("kotae")
        << "kotae"
        << "イコール かっこ エックス 空欄 かっこ閉じ かっこ エックス 空欄 かっこ閉じ";
    QTest::newRow("Image99") << "Image99"
                             << "Mirelantu";
}

// Command1 is clicked first, so every control is in the state it has once a question has been
// posed, Label2's caption included.
void AccessibilityTest::controlHasJapaneseName() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    Form1 form(seeded(1));
    control<QPushButton>(form, "Command1")->click();
    QCOMPARE(accessibleText(control(form, qPrintable(name)), QAccessible::Name), spoken);
}

// Each round answers with the drill's own a and b and judges before the next question, so the row
// is also checked after a judged question, not only on the first.
void AccessibilityTest::expressionRowReadsTheCurrentQuestion() {
    Form1 form(seeded(2));
    QWidget* row = control(form, "shiki");
    for (int question = 0; question < 3; ++question) {
        control<QPushButton>(form, "Command1")->click();
        const exercise::Drill& drill = form.drill();
        QCOMPARE(accessibleText(row, QAccessible::Name),
                 QString::fromStdU32String(exercise::speakExpression(drill.p(), drill.q())));
        control<QLineEdit>(form, "Text1")->setText(number(drill.a()));
        control<QLineEdit>(form, "Text2")->setText(number(drill.b()));
        control<QPushButton>(form, "Command2")->click();
    }
}

void AccessibilityTest::resultMarkIsReadAsAWord_data() {
    QTest::addColumn<bool>("firstRight");
    QTest::addColumn<bool>("secondFilled");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("right") << true << true << "○"
                           << "正解";
    QTest::newRow("wrong") << false << true << "×"
                           << "不正解";
    QTest::newRow("incomplete") << false << false << "？"
                                << "未入力";
}

// A wrong first box holds −a. That differs from a because a is nonzero, and from b because the
// drill never draws b = −a, so the pair matches in neither order. Leaving the second box empty
// gives the incomplete mark instead.
void AccessibilityTest::resultMarkIsReadAsAWord() {
    QFETCH(bool, firstRight);
    QFETCH(bool, secondFilled);
    QFETCH(QString, mark);
    QFETCH(QString, spoken);
    Form1 form(seeded(3));
    control<QPushButton>(form, "Command1")->click();
    const int a = form.drill().a();
    control<QLineEdit>(form, "Text1")->setText(number(firstRight ? a : -a));
    if (secondFilled) {
        control<QLineEdit>(form, "Text2")->setText(number(form.drill().b()));
    }
    control<QPushButton>(form, "Command2")->click();
    auto* label3 = control<QLabel>(form, "Label3");
    QCOMPARE(label3->text(), mark);
    QCOMPARE(accessibleText(label3, QAccessible::Name), spoken);
}

void AccessibilityTest::changedResultIsAnnounced() {
    Form1 form(seeded(4));
    // As when a screen reader is running; the offscreen platform starts with it off.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform != nullptr);
    platform->setActive(true);
    QAccessible::installUpdateHandler(record);
    control<QPushButton>(form, "Command1")->click();
    auto* label3 = control<QLabel>(form, "Label3");
    for (const bool again : {false, true}) {
        // The same mark twice is announced twice: the pupil pressed 判定 again.
        delivered.clear();
        control<QPushButton>(form, "Command2")->click();
        // Both the object and the event type must match, so events for other widgets or of other
        // kinds are not counted.
        const qsizetype announced = delivered.count({label3, QAccessible::NameChanged});
        QVERIFY2(announced == 1,
                 qPrintable(QStringLiteral("%1 on try %2").arg(announced).arg(again)));
    }
    // The handler and the platform flag are reset so that later test functions record nothing.
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);
}

// 正解 is not read out any more once 出題 has emptied the mark.
void AccessibilityTest::newQuestionEmptiesTheSpokenResult() {
    Form1 form(seeded(5));
    // Built from seeded(5), as the form is, and expected to pose the same first question, so the
    // right answers come from outside the form under test.
    exercise::Drill twin(seeded(5));
    control<QPushButton>(form, "Command1")->click();
    twin.poseQuestion();
    control<QLineEdit>(form, "Text1")->setText(number(twin.a()));
    control<QLineEdit>(form, "Text2")->setText(number(twin.b()));
    control<QPushButton>(form, "Command2")->click();
    auto* label3 = control<QLabel>(form, "Label3");
    QCOMPARE(accessibleText(label3, QAccessible::Name), QStringLiteral("正解"));
    control<QPushButton>(form, "Command1")->click();
    QCOMPARE(label3->text(), QString());
    QCOMPARE(accessibleText(label3, QAccessible::Name), QString());
}

// QTEST_MAIN creates the application object that the widgets need, then runs the private slots in
// the order they are declared.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

// What a screen reader finds in the window, read through Qt's accessibility interfaces: the
// names of controls the real-client checks (tests/clients) do not look up, and the expression
// row against the drill's own numbers, which those checks cannot know.

#include "drive.h"
#include "exercise/spoken_expression.h"

#include <QAccessible>

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void controlHasJapaneseName_data();
    void controlHasJapaneseName();
    void expressionRowReadsTheCurrentQuestion();
    void newQuestionEmptiesTheSpokenResult();
};

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(kind) : QStringLiteral("(no interface)");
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

void AccessibilityTest::controlHasJapaneseName() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    Form1 form(seeded(1));
    control<QPushButton>(form, "Command1")->click();
    QCOMPARE(accessibleText(control(form, qPrintable(name)), QAccessible::Name), spoken);
}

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

// 正解 is not read out any more once 出題 has emptied the mark.
void AccessibilityTest::newQuestionEmptiesTheSpokenResult() {
    Form1 form(seeded(5));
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
    // Nor by the box that takes the focus, which tells the result before the question.
    const QString heard = accessibleText(control(form, "Text1"), QAccessible::Description);
    QVERIFY2(!heard.contains(QStringLiteral("正解")), qPrintable(heard));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

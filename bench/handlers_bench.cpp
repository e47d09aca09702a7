// The window's handlers as the pupil meets them, each through to the end of its repaint.
// Run with -median 15 for the median of fifteen runs:
//   QT_QPA_PLATFORM=offscreen build/bench/bench/handlers_bench -median 15

#include "desktop/form1.h"
#include "exercise/unit_random.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class HandlersBench : public QObject {
    Q_OBJECT

private slots:
    void questionClick();
    void enterInABox();
    void judgeClick();
};

namespace {

template <typename Widget> Widget* control(const Form1& form, const char* name) {
    return form.findChild<Widget*>(QString::fromLatin1(name));
}

// Paints what the handler changed, as the event loop would before the next event.
void repaint() {
    QCoreApplication::processEvents();
}

exercise::Drill::Source seeded() {
    return [random = exercise::UnitRandom(1)]() mutable { return random(); };
}

void open(Form1& form) {
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    repaint();
}

} // namespace

void HandlersBench::questionClick() {
    Form1 form(seeded());
    open(form);
    auto* command1 = control<QPushButton>(form, "Command1");
    QBENCHMARK {
        command1->click();
        repaint();
    }
}

void HandlersBench::enterInABox() {
    Form1 form(seeded());
    open(form);
    control<QPushButton>(form, "Command1")->click();
    repaint();
    auto* text1 = control<QLineEdit>(form, "Text1");
    QBENCHMARK {
        text1->setText(QStringLiteral("３"));
        QTest::keyClick(text1, Qt::Key_Return);
        repaint();
    }
    QCOMPARE(text1->text(), QStringLiteral("＋3"));
}

void HandlersBench::judgeClick() {
    Form1 form(seeded());
    open(form);
    control<QPushButton>(form, "Command1")->click();
    repaint();
    auto* text1 = control<QLineEdit>(form, "Text1");
    auto* text2 = control<QLineEdit>(form, "Text2");
    auto* command2 = control<QPushButton>(form, "Command2");
    QBENCHMARK {
        // A wrong answer keeps the question, so every round judges the same way.
        text1->setText(QStringLiteral("＋100"));
        text2->setText(QStringLiteral("＋100"));
        command2->click();
        repaint();
    }
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("×"));
}

QTEST_MAIN(HandlersBench)
#include "handlers_bench.moc"

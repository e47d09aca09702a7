// The window as the pupil sees it in each state: the grabbed pixels where the slots, banners,
// texts and boxes stand, against the program's own pictures. Run at scale 1 and at scale 2.

#include "drawn.h"

enum class State { Start, Answering, Typed, Solved, Wrong, NextQuestion };
Q_DECLARE_METATYPE(State)

class DrawnTest : public QObject {
    Q_OBJECT

private slots:
    void slotsShowTheQuestionOverThePanel_data();
    void slotsShowTheQuestionOverThePanel();
    void bannersAreDrawnAsRendered_data();
    void bannersAreDrawnAsRendered();
    void textIsCentred_data();
    void textIsCentred();
    void answerBoxesHaveNoFrame_data();
    void answerBoxesHaveNoFrame();
    void twoStartsPoseDifferentQuestions();
};

namespace {

// Drives the window to `state` by keys, as a pupil does; `twin` draws from the same seed, so
// it knows the questions the window poses.
void reach(Form1& form, exercise::Drill& twin, State state, Question& question) {
    open(form);
    if (state == State::Start) {
        return;
    }
    press(Qt::Key_Return); // 出題
    twin.poseQuestion();
    question = std::pair(twin.p(), twin.q());
    if (state == State::Answering) {
        return;
    }
    const int sign = state == State::Wrong ? -1 : 1;
    type(number(sign * twin.a()));
    press(Qt::Key_Return);
    type(number(sign * twin.b()));
    press(Qt::Key_Return);
    if (state == State::Typed) {
        return;
    }
    press(Qt::Key_Return); // 判定
    if (state == State::NextQuestion) {
        QCOMPARE(focusedName(), QStringLiteral("Command1"));
        press(Qt::Key_Return);
        twin.poseQuestion();
        question = std::pair(twin.p(), twin.q());
    }
}

void addStateRows(std::initializer_list<std::pair<const char*, State>> rows) {
    QTest::addColumn<State>("state");
    for (const auto& [name, state] : rows) {
        QTest::newRow(name) << state;
    }
}

QColor background(const QWidget* widget) {
    return widget->palette().color(qobject_cast<const QLineEdit*>(widget) ? QPalette::Base
                                                                          : QPalette::Window);
}

} // namespace

void DrawnTest::slotsShowTheQuestionOverThePanel_data() {
    addStateRows({{"start", State::Start},
                  {"answering", State::Answering},
                  {"solved", State::Solved},
                  {"wrong", State::Wrong},
                  {"next question", State::NextQuestion}});
}

// Each slot shows its glyph, x² and = ( x ) ( x ) included, over the yellow panel; before the
// first question, nothing but the window's colour.
void DrawnTest::slotsShowTheQuestionOverThePanel() {
    QFETCH(State, state);
    Form1 form(seeded(21));
    exercise::Drill twin(seeded(21));
    Question question;
    reach(form, twin, state, question);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString misdrawn = slotsMisdrawn(form, question);
    QVERIFY2(misdrawn.isEmpty(), qPrintable(misdrawn));
}

void DrawnTest::bannersAreDrawnAsRendered_data() {
    addStateRows({{"start", State::Start},
                  {"answering", State::Answering},
                  {"solved", State::Solved},
                  {"wrong", State::Wrong}});
}

void DrawnTest::bannersAreDrawnAsRendered() {
    QFETCH(State, state);
    Form1 form(seeded(22));
    exercise::Drill twin(seeded(22));
    Question question;
    reach(form, twin, state, question);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString misdrawn = bannersMisdrawn(form);
    QVERIFY2(misdrawn.isEmpty(), qPrintable(misdrawn));
}

void DrawnTest::textIsCentred_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("第1問 answering") << State::Answering << "Label2";
    QTest::newRow("第2問 next question") << State::NextQuestion << "Label2";
    QTest::newRow("a typed") << State::Typed << "Text1";
    QTest::newRow("b typed") << State::Typed << "Text2";
    QTest::newRow("a solved") << State::Solved << "Text1";
    QTest::newRow("b solved") << State::Solved << "Text2";
    QTest::newRow("○ solved") << State::Solved << "Label3";
    QTest::newRow("× wrong") << State::Wrong << "Label3";
}

// What is written stands in the middle of its control, to a pixel: the ink's bounding box
// is centred across the control.
void DrawnTest::textIsCentred() {
    QFETCH(State, state);
    QFETCH(QString, name);
    Form1 form(seeded(23));
    exercise::Drill twin(seeded(23));
    Question question;
    reach(form, twin, state, question);
    if (QTest::currentTestFailed()) {
        return;
    }
    QWidget* widget = control(form, qPrintable(name));
    QVERIFY(focused() != widget); // no text cursor in the ink
    const QRect place = devicePlace(form, widget);
    const QRect written = ink(shot(form), place, background(widget));
    QVERIFY2(!written.isEmpty(), "nothing is written");
    const int offset =
        doubleCentre(written.left(), written.width()) - doubleCentre(place.left(), place.width());
    // Twice a pixel each way, in doubled device pixels.
    QVERIFY2(std::abs(offset) <= 2 * qRound(ratioOf(form)),
             qPrintable(QStringLiteral("ink %1..%2 in %3..%4")
                            .arg(written.left())
                            .arg(written.right())
                            .arg(place.left())
                            .arg(place.right())));
}

void DrawnTest::answerBoxesHaveNoFrame_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("a answering, focused") << State::Answering << "Text1";
    QTest::newRow("b answering") << State::Answering << "Text2";
    QTest::newRow("a solved") << State::Solved << "Text1";
    QTest::newRow("b solved") << State::Solved << "Text2";
}

// The boxes are part of the panel: its colour right to their edges, no frame drawn.
void DrawnTest::answerBoxesHaveNoFrame() {
    QFETCH(State, state);
    QFETCH(QString, name);
    Form1 form(seeded(24));
    exercise::Drill twin(seeded(24));
    Question question;
    reach(form, twin, state, question);
    if (QTest::currentTestFailed()) {
        return;
    }
    QWidget* box = control(form, qPrintable(name));
    const QRect place = devicePlace(form, box);
    const int edge = 2 * qRound(ratioOf(form));
    const QRegion rim = QRegion(place) - place.adjusted(edge, edge, -edge, -edge);
    const QImage drawn = shot(form);
    QImage plain(drawn.size(), QImage::Format_RGB32);
    plain.fill(background(control(form, "Label1")));
    const Difference difference = compare(drawn, plain, rim);
    QVERIFY2(difference.count == 0, qPrintable(describe(difference)));
}

// Two starts of the program as a pupil starts it, with no seed of their own, pose different
// runs of questions: read from the window and answered right, five each.
void DrawnTest::twoStartsPoseDifferentQuestions() {
    std::vector<std::vector<exercise::Glyph>> runs;
    for (int start = 0; start < 2; ++start) {
        Form1 form;
        open(form);
        std::vector<exercise::Glyph> run;
        for (int n = 0; n < 5; ++n) {
            press(Qt::Key_Return); // 出題
            const std::vector<exercise::Glyph> row = readExpression(form);
            const std::optional<std::pair<int, int>> answer = solve(row);
            QVERIFY2(answer.has_value(), "the drawn expression is no question of the drill");
            run.insert(run.end(), row.begin(), row.end());
            type(number(answer->first));
            press(Qt::Key_Return);
            type(number(answer->second));
            press(Qt::Key_Return);
            press(Qt::Key_Return); // 判定
            QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("○"));
        }
        runs.push_back(run);
    }
    QVERIFY2(runs[0] != runs[1], "both starts posed the same questions");
}

QTEST_MAIN(DrawnTest)
#include "drawn_test.moc"

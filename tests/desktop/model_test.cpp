// The window against a reference model of its screen flow: seeded random sequences of clicks,
// keys and input-method text drive the real window, and after every event the window must show
// what the model says. A mismatch prints the seed and step and shrinks to a short sequence.
//
// The model is written from the drill's rules, not from the window's code. It uses the exercise
// core only for the answer rules (confirming and judging), which have tests and fuzzing of
// their own.

#include "drive.h"
#include "exercise/entry.h"
#include "exercise/verdict.h"

#include <cstdio>
#include <random>
#include <vector>

namespace {

// The kinds of event a random sequence is drawn from. Each one is applied to the real window by
// Driver::apply and to the reference by Model::apply. TypeA and TypeB carry no text until
// Driver::resolve fills in the digits of the question on screen.
enum class Kind {
    ClickButton, // whichever of 出題 and 判定 is shown: they share one place
    ClickText1,
    ClickText2,
    ClickPlace, // where nothing takes the focus: a banner, a label, a slot, the background
    Tab,
    Backtab,
    Return,
    KeypadEnter,
    Space,
    Backspace,
    Type,   // one character as a key press
    Commit, // a word committed by an input method
    TypeA,  // the digits of the question's a
    TypeB,
};

// The text holds the character or word typed, the place name for ClickPlace, or the resolved
// digits. It stays empty for clicks on controls and for plain keys.
struct Event {
    Kind kind;
    QString text;
};

// One readable line per event for the failure report. A non-empty text is appended in quotes, so a
// Type event with text "5" prints as type "5".
QString describe(const Event& event) {
    QString name;
    switch (event.kind) {
    case Kind::ClickButton:
        name = QStringLiteral("click 出題/判定");
        break;
    case Kind::ClickText1:
        name = QStringLiteral("click Text1");
        break;
    case Kind::ClickText2:
        name = QStringLiteral("click Text2");
        break;
    case Kind::ClickPlace:
        name = QStringLiteral("click");
        break;
    case Kind::Tab:
        name = QStringLiteral("Tab");
        break;
    case Kind::Backtab:
        name = QStringLiteral("Shift+Tab");
        break;
    case Kind::Return:
        name = QStringLiteral("Return");
        break;
    case Kind::KeypadEnter:
        name = QStringLiteral("keypad Enter");
        break;
    case Kind::Space:
        name = QStringLiteral("Space");
        break;
    case Kind::Backspace:
        name = QStringLiteral("Backspace");
        break;
    case Kind::Type:
        name = QStringLiteral("type");
        break;
    case Kind::Commit:
        name = QStringLiteral("input method commits");
        break;
    case Kind::TypeA:
        name = QStringLiteral("type a");
        break;
    case Kind::TypeB:
        name = QStringLiteral("type b");
        break;
    }
    if (!event.text.isEmpty()) {
        name += QStringLiteral(" \"%1\"").arg(event.text);
    }
    return name;
}

// The cycle that Tab walks. Model::tab drops the controls that are hidden, so on the answering
// screen the cycle is Command2, Text1, Text2.
const QStringList tabOrder{"Command1", "Command2", "Text1", "Text2"};

// What the pupil should see.
struct Model {
    // Start lasts until the first 出題. Answering lasts until a right verdict. Solved shows the mark
    // with 出題 offered again.
    enum class Screen { Start, Answering, Solved };
    Screen screen = Screen::Start;
    QString text1;
    QString text2;
    bool selected1 = false; // the whole text is selected, so typing replaces it
    bool selected2 = false;
    QString label2 = QStringLiteral("第１問");
    QString label3;
    // The number of questions posed so far. Driver::compare checks it against the drill's
    // questionNo.
    qint64 counter = 0;
    // Object name of the control expected to hold the keyboard focus.
    QString focus = QStringLiteral("Command1");
    // Copied from the drill by Driver::compare after every step. A later judge() therefore checks
    // against the question actually on screen.
    int a = 0;
    int b = 0;

    // Command1 shows on Start and Solved, and Command2 only while Answering. Every other name
    // (boxes, labels, slot rows) is hidden only on Start.
    bool shown(const QString& name) const {
        if (name == QStringLiteral("Command1")) {
            return screen != Screen::Answering;
        }
        if (name == QStringLiteral("Command2")) {
            return screen == Screen::Answering;
        }
        return screen != Screen::Start; // the boxes, labels and slot rows
    }
    static bool isBox(const QString& name) { return name.startsWith(QStringLiteral("Text")); }
    // Any name other than Text1 maps to Text2's members, so callers must pass a box name.
    QString& text(const QString& box) { return box == QStringLiteral("Text1") ? text1 : text2; }
    bool& selected(const QString& box) {
        return box == QStringLiteral("Text1") ? selected1 : selected2;
    }

    // Does nothing when the target already has the focus, so the box keeps its text and selection.
    // Leaving a box drops its selection. Entering Text1 empties it unless the mark is ○, and
    // entering Text2 always empties it. Only Tab or Backtab selects the whole text, and only if
    // some text remains: Text2 is just emptied and so never ends up selected.
    void moveFocus(const QString& target, Qt::FocusReason reason) {
        if (target == focus) {
            return;
        }
        if (isBox(focus)) {
            selected(focus) = false;
        }
        focus = target;
        if (target == QStringLiteral("Text1") && label3 != QStringLiteral("○")) {
            text1.clear();
        } else if (target == QStringLiteral("Text2")) {
            text2.clear();
        }
        if (isBox(target) && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            selected(target) = !text(target).isEmpty();
        }
    }

    // Sets the focus straight to Text1 without moveFocus, because the boxes are already emptied
    // and nothing must be selected.
    void question() {
        ++counter;
        label2 = QStringLiteral("第%1問").arg(counter);
        screen = Screen::Answering;
        text1.clear();
        text2.clear();
        selected1 = selected2 = false;
        label3.clear();
        focus = QStringLiteral("Text1");
    }

    // Judges both texts against the current a and b, and shows the verdict's mark in label3. A
    // right answer ends on Solved with focus on Command1. Otherwise both boxes empty and focus
    // returns to Text1. The explicit deselect covers the case where Text1 already had the focus,
    // since moveFocus then returns early.
    void judge() {
        const exercise::Verdict verdict =
            exercise::judge(text1.toStdU32String(), text2.toStdU32String(), a, b);
        label3 = QString::fromStdU32String(exercise::mark(verdict));
        if (verdict == exercise::Verdict::Right) {
            screen = Screen::Solved;
            selected1 = selected2 = false;
            focus = QStringLiteral("Command1");
        } else {
            text1.clear();
            text2.clear();
            moveFocus(QStringLiteral("Text1"), Qt::OtherFocusReason);
            selected1 = false;
        }
    }

    // Command1 poses a question. Any other name judges: apply passes the focus here only when it
    // is not a box, and on Answering that is Command2.
    void activate(const QString& button) {
        if (button == QStringLiteral("Command1")) {
            question();
        } else {
            judge();
        }
    }

    // An empty box ignores Enter. Text that is not a number becomes wholly selected, so the next
    // keystroke replaces it. A number is replaced by its confirmed form. Focus then goes from
    // Text1 to Text2, or from Text2 to Command2 when that button is shown.
    void enter(const QString& box) {
        if (text(box).isEmpty()) {
            return;
        }
        const exercise::Confirmation confirmed = exercise::confirmEntry(text(box).toStdU32String());
        if (!confirmed.isNumber) {
            selected(box) = true;
            return;
        }
        text(box) = QString::fromStdU32String(confirmed.text);
        selected(box) = false;
        if (box == QStringLiteral("Text1")) {
            moveFocus(QStringLiteral("Text2"), Qt::OtherFocusReason);
        } else if (shown(QStringLiteral("Command2"))) {
            moveFocus(QStringLiteral("Command2"), Qt::OtherFocusReason);
        }
    }

    // Keys typed while a button has the focus change nothing. A whole-text selection is replaced
    // by the typed text instead of being appended to.
    void type(const QString& typed) {
        if (!isBox(focus)) {
            return;
        }
        if (selected(focus)) {
            text(focus) = typed;
            selected(focus) = false;
        } else {
            text(focus) += typed;
        }
    }

    // With the whole text selected, Backspace empties the box. Otherwise it removes the last
    // character, and chop on an empty text leaves it empty.
    void backspace() {
        if (!isBox(focus)) {
            return;
        }
        if (selected(focus)) {
            text(focus).clear();
            selected(focus) = false;
        } else {
            text(focus).chop(1);
        }
    }

    // The next control comes from adding 1, or size-1, modulo the visible count. For example, on
    // Answering the cycle is Command2, Text1, Text2. With focus on Text2 (index 2), Tab gives
    // (2+1)%3=0, which is Command2, and Shift+Tab gives (2+2)%3=1, which is Text1.
    void tab(bool forward) {
        QStringList order;
        for (const QString& name : tabOrder) {
            if (shown(name)) {
                order << name;
            }
        }
        const auto at = order.indexOf(focus);
        const auto next = (at + (forward ? 1 : order.size() - 1)) % order.size();
        moveFocus(order.at(next), forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

    // A click on a hidden box lands on whatever lies there, which changes nothing. The selection
    // is cleared after moveFocus because a mouse focus never selects anyway, and a click on an
    // already focused box must also drop its selection.
    void click(const QString& box) {
        if (!shown(box)) {
            return;
        }
        moveFocus(box, Qt::MouseFocusReason);
        selected(box) = false; // a click puts the cursor at the end of the text
    }

    // ClickButton first focuses the visible button, then activates it. In a box, Space types a
    // space while Return and keypad Enter confirm. On a button, all three activate it. ClickPlace
    // changes nothing.
    void apply(const Event& event) {
        switch (event.kind) {
        case Kind::ClickButton: {
            const QString button = shown(QStringLiteral("Command1")) ? QStringLiteral("Command1")
                                                                     : QStringLiteral("Command2");
            moveFocus(button, Qt::MouseFocusReason);
            activate(button);
            break;
        }
        case Kind::ClickText1:
            click(QStringLiteral("Text1"));
            break;
        case Kind::ClickText2:
            click(QStringLiteral("Text2"));
            break;
        case Kind::ClickPlace:
            break;
        case Kind::Tab:
            tab(true);
            break;
        case Kind::Backtab:
            tab(false);
            break;
        case Kind::Return:
        case Kind::KeypadEnter:
        case Kind::Space:
            if (isBox(focus)) {
                if (event.kind == Kind::Space) {
                    type(QStringLiteral(" "));
                } else {
                    enter(focus);
                }
            } else {
                activate(focus);
            }
            break;
        case Kind::Backspace:
            backspace();
            break;
        case Kind::Type:
        case Kind::Commit:
        case Kind::TypeA:
        case Kind::TypeB:
            type(event.text);
            break;
        }
    }
};

// Qt's warnings fail the run: they point at something the window asked of Qt wrongly.
QStringList warnings;

// Debug and info messages pass through to stderr. Every other type is kept in warnings, and the
// next compare reports it as a difference.
void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    } else {
        warnings << message;
    }
}

// Each Driver owns a fresh window built from the seed. replay and shrink construct one per run, so
// every run starts from the same state.
class Driver {
public:
    explicit Driver(std::uint64_t seed) : form_(seeded(seed)) {
        form_.show();
        // Records whether the window became active. replay reports a mismatch at step 0 if it
        // never did.
        active_ = QTest::qWaitForWindowActive(&form_);
    }

    bool active() const { return active_; }

    // Resolves "type a" and "type b" against the question on screen.
    Event resolve(Event event) const {
        if (event.kind == Kind::TypeA || event.kind == Kind::TypeB) {
            event.text = number(event.kind == Kind::TypeA ? form_.drill().a() : form_.drill().b());
        }
        return event;
    }

    // Sends the real input for each kind of event. Clicks go to the widget under the pointer, and
    // keys go to the focused widget.
    void apply(const Event& event) {
        switch (event.kind) {
        case Kind::ClickButton: {
            auto* command1 = control(form_, "Command1");
            QWidget* button = command1->isVisible() ? command1 : control(form_, "Command2");
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Kind::ClickText1:
        case Kind::ClickText2: {
            QWidget* box = control(form_, event.kind == Kind::ClickText1 ? "Text1" : "Text2");
            // A hidden box lets the click through to whatever lies at its centre in the form,
            // which is what the model expects.
            if (!box->isVisible()) {
                QTest::mouseClick(&form_, Qt::LeftButton, {}, box->geometry().center());
                break;
            }
            QTest::mouseClick(box, Qt::LeftButton);
            // The model keeps the cursor at the end of the text; a long text overflows the box,
            // so no click point is sure to put it there.
            press(Qt::Key_End);
            break;
        }
        case Kind::ClickPlace: {
            // Whatever the pupil would hit there, hidden controls letting the click through.
            const QPoint at = place(event.text);
            // childAt returns the topmost child under the point and skips hidden ones. When no
            // child is there, the form itself takes the click. mapFrom turns form coordinates into
            // the target's own coordinates.
            QWidget* hit = form_.childAt(at);
            QWidget* target = hit ? hit : static_cast<QWidget*>(&form_);
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form_, at));
            break;
        }
        case Kind::Tab:
            press(Qt::Key_Tab);
            break;
        case Kind::Backtab:
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent
            // together.
            QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Kind::Return:
            press(Qt::Key_Return);
            break;
        case Kind::KeypadEnter:
            // Key_Enter with KeypadModifier is the keypad key, kept apart from Return so both
            // paths are exercised.
            QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Kind::Space:
            press(Qt::Key_Space);
            break;
        case Kind::Backspace:
            press(Qt::Key_Backspace);
            break;
        case Kind::Type:
        case Kind::TypeA:
        case Kind::TypeB:
            // Type, TypeA and TypeB arrive as key presses, while Commit arrives as input-method
            // text.
            type(event.text);
            break;
        case Kind::Commit:
            commit(event.text);
            break;
        }
    }

    // Empty when the window shows what the model says; else what differs.
    QString compare(Model& model) const {
        // Copies the question into the model for the next step's judgment, before anything is
        // compared.
        model.a = form_.drill().a();
        model.b = form_.drill().b();
        QStringList differences;
        auto expect = [&](const QString& what, const QString& seen, const QString& wanted) {
            if (seen != wanted) {
                differences
                    << QStringLiteral("%1 is \"%2\", model says \"%3\"").arg(what, seen, wanted);
            }
        };
        // Every listed control's visibility must match Model::shown. Labels and slot rows follow
        // the boxes' rule.
        for (const char* name : {"Command1", "Command2", "Text1", "Text2", "Label1", "Label2",
                                 "Label3", "shiki", "kotae", "shiki4", "kotae6"}) {
            const bool wanted = model.shown(QString::fromLatin1(name));
            expect(QStringLiteral("%1 shown").arg(name),
                   control(form_, name)->isVisible() ? "yes" : "no", wanted ? "yes" : "no");
        }
        for (const char* name : {"Text1", "Text2"}) {
            const QString box = QString::fromLatin1(name);
            auto* edit = control<QLineEdit>(form_, name);
            expect(box, edit->text(), model.text(box));
            // Counts as all selected only when the selection spans the whole text. An empty box
            // can show no selection, so the model's flag counts only with text present. The model
            // never has a partial selection, so any partial selection is reported on its own.
            const bool allSelected =
                edit->hasSelectedText() && edit->selectedText() == edit->text();
            const bool wanted = model.selected(box) && !model.text(box).isEmpty();
            expect(box + QStringLiteral(" all selected"), allSelected ? "yes" : "no",
                   wanted ? "yes" : "no");
            if (!allSelected && edit->hasSelectedText()) {
                differences << box + QStringLiteral(" has a partial selection");
            }
        }
        expect(QStringLiteral("Label2"), control<QLabel>(form_, "Label2")->text(), model.label2);
        expect(QStringLiteral("Label3"), control<QLabel>(form_, "Label3")->text(), model.label3);
        expect(QStringLiteral("question number"), QString::number(form_.drill().questionNo()),
               QString::number(model.counter));
        expect(QStringLiteral("focus"), focusedName(), model.focus);
        // Reports the warnings since the last comparison, then clears them so each one is reported
        // once.
        for (const QString& warning : std::as_const(warnings)) {
            differences << QStringLiteral("Qt warned: ") + warning;
        }
        warnings.clear();
        return differences.join(QStringLiteral("; "));
    }

private:
    Form1 form_;
    bool active_ = false;

    // A point on a control that never takes the focus and that no box or button covers.
    QPoint place(const QString& name) const {
        if (name == QStringLiteral("background")) {
            // A fixed point in the window's margin, at form coordinates.
            return {4, 218};
        }
        if (name == QStringLiteral("Label1")) {
            return {315, 188}; // below the answer row, left of 出題
        }
        // The centre of the named control's rectangle within the form.
        return placeInForm(form_, control(form_, qPrintable(name))).center();
    }
};

// One random draw in 0..99 picks the kind by band. For example, 0–8 gives ClickButton (9%), 29–40
// Return (12%), 69–74 Commit (6%) and 87–99 TypeB (13%). The character lists mix ASCII, full-width
// and other look-alike signs and separators, so entries both confirm and fail.
Event randomEvent(std::mt19937_64& random) {
    static const QStringList typed{"0",  "1",  "2",  "3", "4",  "5",  "6",  "7",  "8",
                                   "9",  "-",  "+",  ".", "a",  "x",  "３", "０", "９",
                                   "－", "＋", "ー", "−", "．", "　", "¥",  ","};
    static const QStringList places{"background", "Image99", "Image20", "Label1", "Label2",
                                    "Label3",     "shiki0",  "shiki3",  "kotae0", "kotae7"};
    static const QStringList committed{"３", "－１０", "さん", "ー５", "2.5", "abc", "１２", "９"};
    const auto pick = [&random](const QStringList& list) {
        return list.at(static_cast<qsizetype>(random() % list.size()));
    };
    const auto r = random() % 100;
    if (r < 9)
        return {Kind::ClickButton, {}};
    if (r < 14)
        return {Kind::ClickText1, {}};
    if (r < 19)
        return {Kind::ClickText2, {}};
    if (r < 22)
        return {Kind::ClickPlace, pick(places)};
    if (r < 27)
        return {Kind::Tab, {}};
    if (r < 29)
        return {Kind::Backtab, {}};
    if (r < 41)
        return {Kind::Return, {}};
    if (r < 44)
        return {Kind::KeypadEnter, {}};
    if (r < 48)
        return {Kind::Space, {}};
    if (r < 53)
        return {Kind::Backspace, {}};
    if (r < 68)
        return {Kind::Type, pick(typed)};
    if (r < 75)
        return {Kind::Commit, pick(committed)};
    if (r < 87)
        return {Kind::TypeA, {}};
    return {Kind::TypeB, {}};
}

struct Mismatch {
    std::size_t step; // events applied before it showed; 0 when the window started wrong
    QString difference;
};

// How far a run got: the questions posed and solved, to show it explored the flow.
struct Reach {
    qint64 questions = 0;
    int solved = 0;
    int wrong = 0;
};

// Replays `events` on a fresh window; the first mismatch, if any.
std::optional<Mismatch> replay(std::uint64_t seed, const std::vector<Event>& events,
                               Reach* reach = nullptr) {
    Driver driver(seed);
    if (!driver.active()) {
        return Mismatch{0, QStringLiteral("the window never became active")};
    }
    Model model;
    if (QString first = driver.compare(model); !first.isEmpty()) {
        return Mismatch{0, first};
    }
    for (std::size_t step = 0; step < events.size(); ++step) {
        const Event event = driver.resolve(events[step]);
        // The mark is saved before the step, so a verdict is counted only when label3 changes. A
        // second × right after a first leaves label3 unchanged and is not counted again.
        const QString mark = model.label3;
        driver.apply(event);
        model.apply(event);
        if (QString difference = driver.compare(model); !difference.isEmpty()) {
            // step+1 is the count of events applied, including the one that showed the difference.
            return Mismatch{step + 1, difference};
        }
        if (reach && model.label3 != mark) {
            reach->solved += model.label3 == QStringLiteral("○");
            reach->wrong += model.label3 == QStringLiteral("×");
        }
    }
    if (reach) {
        // The questions posed come from the model, whose counter has just been checked against the
        // window.
        reach->questions = model.counter;
    }
    return std::nullopt;
}

// Removes ever smaller runs of events while the sequence still fails.
std::vector<Event> shrink(std::uint64_t seed, std::vector<Event> events) {
    int replays = 0;
    // The chunk size halves from half the length down to 1, with at most 3000 replays across all
    // sizes. A chunk [at, at+chunk) is cut out. If the rest still fails, it is cut at the failing
    // step and the position stays to try the next chunk. Otherwise the position moves past the
    // chunk. For example, with 8 events it first tries dropping 0–3, then 4–7, then pairs.
    for (std::size_t chunk = events.size() / 2; chunk >= 1 && replays < 3000; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= events.size() && replays < 3000;) {
            std::vector<Event> shorter(events.begin(), events.begin() + qsizetype(at));
            shorter.insert(shorter.end(), events.begin() + qsizetype(at + chunk), events.end());
            ++replays;
            if (auto failure = replay(seed, shorter)) {
                shorter.resize(failure->step);
                events = std::move(shorter);
            } else {
                at += chunk;
            }
        }
    }
    return events;
}

} // namespace

class ModelTest : public QObject {
    Q_OBJECT

private slots:
    // Installed for the whole test case, so Qt warnings in any replay reach compare.
    void initTestCase() { qInstallMessageHandler(collect); }
    void cleanupTestCase() { qInstallMessageHandler(nullptr); }
    void windowFollowsTheModel_data();
    void windowFollowsTheModel();
};

void ModelTest::windowFollowsTheModel_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("events");
    // A positive MIRELANTU_MODEL_EVENTS sets the events per seed. Otherwise each of the ten seeds
    // runs 10000 events.
    const int events = qEnvironmentVariableIntValue("MIRELANTU_MODEL_EVENTS");
    for (quint64 seed = 1; seed <= 10; ++seed) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed)))
            << seed << (events > 0 ? events : 10000);
    }
}

void ModelTest::windowFollowsTheModel() {
    QFETCH(quint64, seed);
    QFETCH(int, events);
    // The sequence depends only on the seed, so a reported seed reproduces the same events.
    std::mt19937_64 random(seed);
    std::vector<Event> sequence;
    sequence.reserve(static_cast<std::size_t>(events));
    for (int i = 0; i < events; ++i) {
        sequence.push_back(randomEvent(random));
    }
    Reach reach;
    const auto failure = replay(seed, sequence, &reach);
    if (!failure) {
        qInfo("seed %llu: %d events, %lld questions, %d solved, %d judged wrong", seed, events,
              reach.questions, reach.solved, reach.wrong);
        // A run that never got through questions would check little.
        QVERIFY(reach.solved >= events / 1000);
        QVERIFY(reach.wrong >= 1);
        return;
    }
    // Events after the first mismatch play no part in it, so shrinking starts from the failing
    // prefix.
    sequence.resize(failure->step);
    const std::vector<Event> shortest = shrink(seed, sequence);
    QStringList steps;
    for (const Event& event : shortest) {
        steps << QStringLiteral("  ") + describe(event);
    }
    // The shortened sequence is replayed once more so the report shows its own difference. If it
    // no longer fails, the report says so.
    const auto last = replay(seed, shortest);
    QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\nshortest replay (%4 events):\n%5\n%6")
                         .arg(seed)
                         .arg(failure->step)
                         .arg(failure->difference)
                         .arg(shortest.size())
                         .arg(steps.join(QLatin1Char('\n')))
                         .arg(last ? last->difference : QStringLiteral("(passes when replayed)"))));
}

QTEST_MAIN(ModelTest)
#include "model_test.moc"

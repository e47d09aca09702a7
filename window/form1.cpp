/*
 * Runs the drill in one window. The constructor builds the controls, sends key presses and focus
 * changes of the two answer boxes through eventFilter, and wires the two buttons. Clicking
 * command1 poses a question, draws its expression as pictures and opens the boxes. Clicking
 * command2 judges the boxes, then either brings command1 back or clears the boxes for another try.
 * Each expression slot also keeps its glyph number in a "glyph" property, so that rescalePictures
 * can draw it again when the window moves to another screen.
 */
#include "form1.h"

#include "exercise/entry.h"
#include "exercise/expression_layout.h"
#include "exercise/verdict.h"
#include "window/accessibility.h"
#include "window/held_keys.h"
#include "window/layout_table.h"
#include "window/toolkit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <initializer_list>

namespace {

// Return comes from the main keyboard and Enter from the keypad; either one confirms an answer.
bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The focus comes back to a box when the window is raised again or a context menu closes; the
// pupil did not move it, so the box keeps what was typed.
bool movedByPupilOrProgram(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// Members are built in declaration order, so palette_ exists at this screen's ratio before
// Controls::build uses it; formLoad runs last, after the filters and connections are in place.
Form1::Form1(exercise::Drill::Source source, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      drill_(std::move(source)), palette_(devicePixelRatioF()),
      controls_(Controls::build(this, palette_)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Mirelantu"));
    setWindowIcon(Palette::windowIcon());
    setFixedSize(toolkit::pixels(layout::client).size());
    toolkit::setColours(this, layout::formBackground, layout::black);

    // Installed last, so that it sees each key before this window's own filter does.
    auto* heldKeys = new HeldKeys(this);
    for (QWidget* watched : std::initializer_list<QWidget*>{
             controls_.text1, controls_.text2, controls_.command1, controls_.command2}) {
        watched->installEventFilter(this);
        watched->installEventFilter(heldKeys);
    }
    connect(controls_.command1, &QPushButton::clicked, this, &Form1::command1Click);
    connect(controls_.command2, &QPushButton::clicked, this, &Form1::command2Click);

    accessibility::describe(controls_);
    formLoad();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == controls_.text1) {
            text1KeyPress(key->key());
        } else if (watched == controls_.text2) {
            text2KeyPress(key->key());
        }
    } else if (event->type() == QEvent::FocusIn &&
               movedByPupilOrProgram(static_cast<QFocusEvent*>(event)->reason())) {
        if (watched == controls_.text1) {
            text1GotFocus();
        } else if (watched == controls_.text2) {
            text2GotFocus();
        }
    }
    // The box's own handling of the key goes on as usual.
    return QWidget::eventFilter(watched, event);
}

bool Form1::event(QEvent* event) {
    // Qt sends this when the window lands on another screen; rescalePictures returns at once if
    // that screen has the same scale.
    if (event->type() == QEvent::ScreenChangeInternal) {
        rescalePictures();
    }
    return QWidget::event(event);
}

void Form1::formLoad() {
    // Every slot and both rows start hidden; command1 shows them.
    drill_.startDrill();
    for (QLabel* slot : controls_.shiki) {
        slot->hide();
    }
    for (QLabel* slot : controls_.kotae) {
        slot->hide();
    }
    // Their strips go too, so that a screen reader finds no empty rows at the start.
    controls_.shikiRow->hide();
    controls_.kotaeRow->hide();
}

void Form1::command1Click() {
    controls_.label2->setText(toolkit::qtText(drill_.poseQuestion()));

    const exercise::ExpressionLayout expression =
        exercise::layoutExpression(drill_.p(), drill_.q());
    // Slots from 1 up take the layout's glyph at the same index; an Image0 glyph empties its slot,
    // since it renders as a null pixmap.
    for (std::size_t slot = 1; slot < controls_.shiki.size(); ++slot) {
        showGlyph(controls_.shiki.at(slot), expression.at(slot));
    }
    for (const int gap : exercise::ExpressionLayout::kotaeGaps) {
        showGlyph(controls_.kotae.at(static_cast<std::size_t>(gap)), exercise::Glyph::Image0);
    }

    controls_.command1->hide();
    controls_.command2->show();
    controls_.label1->show();
    controls_.label2->show();
    controls_.label3->show();
    // Rendered on first use rather than at start, where nothing shows them.
    if (!controls_.fixedSlotsSet()) {
        controls_.setFixedSlots(palette_);
    }
    controls_.shikiRow->show();
    controls_.kotaeRow->show();
    for (QLabel* slot : controls_.shiki) {
        slot->show();
    }
    for (QLabel* slot : controls_.kotae) {
        slot->show();
    }
    accessibility::describeExpression(controls_, drill_.p(), drill_.q());
    controls_.text1->clear();
    controls_.text2->clear();
    controls_.text1->show();
    controls_.text2->show();
    // The result loses its name before label3 is cleared, so the clearing is not read aloud as new
    // text.
    accessibility::announceResult(controls_, std::nullopt);
    controls_.label3->clear();
    controls_.text1->setFocus(Qt::OtherFocusReason);
}

void Form1::command2Click() {
    const exercise::Verdict verdict = drill_.judge(toolkit::drillText(controls_.text1->text()),
                                                   toolkit::drillText(controls_.text2->text()));
    accessibility::announceResult(controls_, verdict);
    controls_.label3->setText(toolkit::qtText(exercise::mark(verdict)));
    // A right answer brings command1 back for the next question; any other answer clears both
    // boxes and starts again at the first.
    if (verdict == exercise::Verdict::Right) {
        controls_.command1->show();
        controls_.command2->hide();
        controls_.command1->setFocus(Qt::OtherFocusReason);
    } else {
        controls_.text1->clear();
        controls_.text2->clear();
        controls_.text1->setFocus(Qt::OtherFocusReason);
    }
}

void Form1::text1KeyPress(int key) {
    enter(controls_.text1, key, controls_.text2);
}

void Form1::text2KeyPress(int key) {
    enter(controls_.text2, key, controls_.command2);
}

// After a right answer the first box keeps its confirmed number when it gets the focus again; at
// any other time it is cleared for a fresh entry.
void Form1::text1GotFocus() {
    if (controls_.label3->text() != toolkit::qtText(exercise::mark(exercise::Verdict::Right))) {
        controls_.text1->clear();
    }
}

void Form1::text2GotFocus() {
    controls_.text2->clear();
}

void Form1::enter(QLineEdit* box, int key, QWidget* next) {
    // Enter on an empty box does nothing, and every other key is left to the box.
    if (!isEnter(key) || box->text().isEmpty()) {
        return;
    }
    const exercise::Confirmation confirmed =
        exercise::confirmEntry(toolkit::drillText(box->text()));
    if (!confirmed.isNumber) {
        // No number to confirm: the pupil types over it.
        box->selectAll();
        return;
    }
    // Enter in text1 goes on to text2, and Enter in text2 goes on to command2.
    box->setText(toolkit::qtText(confirmed.text));
    // In the solved state the judge button is hidden: the focus stays in the box.
    if (next->isVisibleTo(this)) {
        next->setFocus(Qt::OtherFocusReason);
    }
}

void Form1::showGlyph(QLabel* slot, exercise::Glyph glyph) {
    slot->setPixmap(palette_.picture(glyph));
    // The glyph is stored as an int, so that rescalePictures can render the same glyph again.
    slot->setProperty("glyph", static_cast<int>(glyph));
}

void Form1::rescalePictures() {
    if (palette_.ratio() == devicePixelRatioF()) {
        return;
    }
    // The fixed slots are redrawn only if they were drawn already, so a screen change before the
    // first question keeps them unrendered.
    const bool slotsSet = controls_.fixedSlotsSet();
    palette_ = Palette(devicePixelRatioF());
    controls_.setBanners(palette_);
    if (slotsSet) {
        controls_.setFixedSlots(palette_);
    }
    // Each expression slot is drawn again from its stored glyph at the new ratio.
    for (std::size_t slot = 1; slot < controls_.shiki.size(); ++slot) {
        QLabel* shiki = controls_.shiki.at(slot);
        showGlyph(shiki, static_cast<exercise::Glyph>(shiki->property("glyph").toInt()));
    }
}

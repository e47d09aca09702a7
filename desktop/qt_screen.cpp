/*
 * Carries out the drill's screen operations on the form's widgets by mapping each flow control to
 * its widget in Controls, and each row to its strip and slot labels. Glyph slots take their
 * pixmaps from the shared Palette and keep the glyph in a widget property, which rescalePictures
 * reads back to redraw them at a new ratio. Text passes between the drill's UTF-32 text and
 * QString through toolkit, and the composition helper over the two text boxes is told before any
 * focus change.
 */
#include "qt_screen.h"

#include "desktop/accessibility.h"
#include "desktop/controls.h"
#include "desktop/palette.h"
#include "desktop/toolkit.h"

QtScreen::QtScreen(QWidget& form, Controls& controls, Palette& palette)
    : form_(form), controls_(controls), palette_(palette),
      composition_({controls.text1, controls.text2}) {}

QWidget* QtScreen::widget(flow::Control control) const {
    using flow::Control;
    switch (control) {
    case Control::Label1:
        return controls_.label1;
    case Control::Label2:
        return controls_.label2;
    case Control::Label3:
        return controls_.label3;
    case Control::Text1:
        return controls_.text1;
    case Control::Text2:
        return controls_.text2;
    case Control::Command1:
        return controls_.command1;
    case Control::Command2:
        return controls_.command2;
    }
    return nullptr;
}

void QtScreen::show(flow::Control control) {
    widget(control)->show();
}

void QtScreen::hide(flow::Control control) {
    widget(control)->hide();
}

bool QtScreen::isShown(flow::Control control) const {
    // isVisibleTo the form, so a control counts as shown even while the form itself is still
    // hidden.
    return widget(control)->isVisibleTo(&form_);
}

void QtScreen::showRow(flow::Row row) {
    if (row == flow::Row::Shiki) {
        // Rendered on first use rather than at start, where nothing shows them.
        if (!controls_.fixedSlotsSet()) {
            controls_.setFixedSlots(palette_);
        }
        controls_.shikiRow->show();
        for (QLabel* slot : controls_.shiki) {
            slot->show();
        }
    } else {
        controls_.kotaeRow->show();
        for (QLabel* slot : controls_.kotae) {
            slot->show();
        }
    }
}

void QtScreen::hideRow(flow::Row row) {
    if (row == flow::Row::Shiki) {
        for (QLabel* slot : controls_.shiki) {
            slot->hide();
        }
        // The strip goes too, so that a screen reader finds no empty row at the start.
        controls_.shikiRow->hide();
    } else {
        for (QLabel* slot : controls_.kotae) {
            slot->hide();
        }
        controls_.kotaeRow->hide();
    }
}

void QtScreen::setText(flow::Control control, const exercise::Text& text) {
    QWidget* target = widget(control);
    if (auto* box = qobject_cast<QLineEdit*>(target)) {
        if (text.empty()) {
            accessibility::empty(box);
        } else {
            box->setText(toolkit::qtText(text));
        }
    } else if (auto* label = qobject_cast<QLabel*>(target)) {
        text.empty() ? label->clear() : label->setText(toolkit::qtText(text));
    }
}

exercise::Text QtScreen::text(flow::Control control) const {
    const QWidget* source = widget(control);
    if (const auto* box = qobject_cast<const QLineEdit*>(source)) {
        return toolkit::drillText(box->text());
    }
    if (const auto* label = qobject_cast<const QLabel*>(source)) {
        return toolkit::drillText(label->text());
    }
    return {};
}

void QtScreen::setGlyph(flow::Row row, int slot, exercise::Glyph glyph) {
    const auto index = static_cast<std::size_t>(slot);
    showGlyph(row == flow::Row::Shiki ? controls_.shiki.at(index) : controls_.kotae.at(index),
              glyph);
}

void QtScreen::focus(flow::Control control) {
    // Called before setFocus, so it runs while the previous widget still holds the focus.
    composition_.beforeFocusMoves();
    widget(control)->setFocus(Qt::OtherFocusReason);
}

void QtScreen::selectAll(flow::Control control) {
    if (auto* box = qobject_cast<QLineEdit*>(widget(control))) {
        box->selectAll();
    }
}

void QtScreen::nameExpression(const exercise::Text& spoken) {
    accessibility::nameExpression(controls_, toolkit::qtText(spoken));
}

void QtScreen::announceVerdict(std::optional<exercise::Verdict> verdict) {
    accessibility::announceResult(controls_, verdict);
}

void QtScreen::showGlyph(QLabel* slot, exercise::Glyph glyph) {
    slot->setPixmap(palette_.picture(glyph));
    // Kept as an int property so that rescalePictures can redraw the slot at another ratio without
    // asking the drill.
    slot->setProperty("glyph", static_cast<int>(glyph));
}

void QtScreen::rescalePictures(qreal devicePixelRatio) {
    // Exactly the same ratio: nothing is redrawn and the cached pixmaps stay.
    if (palette_.ratio() == devicePixelRatio) {
        return;
    }
    // Read before the palette is replaced: only fixed slots already drawn are redrawn, and ones
    // not yet drawn still wait for their first showRow.
    const bool slotsSet = controls_.fixedSlotsSet();
    // Assigning a fresh Palette drops every pixmap cached at the old ratio; palette_ is a
    // reference, so the caller's Palette object itself is replaced.
    palette_ = Palette(devicePixelRatio);
    controls_.setBanners(palette_);
    if (slotsSet) {
        controls_.setFixedSlots(palette_);
    }
    // Slot 0 of shiki and every kotae slot are not redrawn here; a slot whose property was never
    // set reads 0 and is shown as glyph 0.
    for (std::size_t slot = 1; slot < controls_.shiki.size(); ++slot) {
        QLabel* shiki = controls_.shiki.at(slot);
        showGlyph(shiki, static_cast<exercise::Glyph>(shiki->property("glyph").toInt()));
    }
}

/*
 * Builds the window's widgets as children of the form. Each is placed from a twips rectangle
 * converted to pixels, named after its design name, and given its alignment, font and colours.
 * Controls::build makes them in stacking order and groups each slot row into a transparent strip.
 * It also hides what the first screen doesn't show and sets the tab order. setBanners and
 * setFixedSlots take their pixmaps from the palette; setFixedSlots runs later, when the window
 * asks for it.
 */
#include "controls.h"

#include "desktop/palette.h"
#include "desktop/toolkit.h"
#include "flow/layout_table.h"

#include <QString>
#include <initializer_list>

namespace {

// Siblings stack in the order they are made, so the panel comes first and the boxes and
// buttons last, above the slots.
template <typename Widget> Widget* make(QWidget* form, const QString& name, layout::Twips place) {
    // The form becomes the widget's parent and deletes it along with itself, so Controls holds
    // plain pointers that it never frees.
    auto* widget = new Widget(form);
    widget->setObjectName(name);
    widget->setGeometry(toolkit::pixels(place));
    return widget;
}

QLabel* picture(QWidget* parent, const QString& name, layout::Twips place) {
    auto* label = make<QLabel>(parent, name, place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A transparent strip that holds one row of picture slots, so that the row can be read by a
// screen reader as one text; the slots keep their places in the window.
template <std::size_t count>
QWidget* row(QWidget* form, const QString& name, std::array<QLabel*, count>& cells,
             layout::Twips (*place)(int)) {
    // A default QRect is null, and uniting with a null rectangle yields the other one, so bounds
    // ends as the smallest rectangle holding every slot.
    QRect bounds;
    for (std::size_t i = 0; i < count; ++i) {
        bounds |= toolkit::pixels(place(static_cast<int>(i)));
    }
    auto* strip = new QWidget(form);
    strip->setObjectName(name);
    strip->setGeometry(bounds);
    for (std::size_t i = 0; i < count; ++i) {
        QLabel* slot = picture(strip, name + QString::number(i), place(static_cast<int>(i)));
        // The slot was placed in window coordinates but its parent is the strip, so it is shifted
        // by the strip's corner: a slot at (100, 50) in a strip starting at (80, 40) ends at (20,
        // 10).
        slot->move(slot->pos() - bounds.topLeft());
        // count is deduced from cells, so every index fits.
        cells.at(i) = slot;
    }
    return strip;
}

QLabel* label(QWidget* form, const QString& name, layout::Twips place, layout::Colour background,
              layout::Colour text, layout::Font font) {
    auto* label = make<QLabel>(form, name, place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(toolkit::font(font));
    toolkit::setColours(label, background, text);
    return label;
}

QLineEdit* answerBox(QWidget* form, const QString& name, layout::Twips place) {
    auto* box = make<QLineEdit>(form, name, place);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(toolkit::font(layout::textFont));
    toolkit::setColours(box, layout::panelBackground, layout::black);
    return box;
}

QPushButton* button(QWidget* form, const QString& name, layout::Twips place, const QString& caption,
                    layout::Font font) {
    auto* button = make<QPushButton>(form, name, place);
    button->setText(caption);
    button->setFont(toolkit::font(font));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

void Controls::setBanners(Palette& palette) {
    image99->setPixmap(palette.picture(assets::Picture::TitleBanner));
    image20->setPixmap(palette.picture(assets::Picture::CreditBanner));
}

void Controls::setFixedSlots(Palette& palette) {
    for (const layout::FixedPicture fixed : layout::shikiPictures) {
        // at() throws std::out_of_range if a table entry names a slot past the row's end.
        shiki.at(static_cast<std::size_t>(fixed.slot))->setPixmap(palette.picture(fixed.picture));
    }
    for (const layout::FixedPicture fixed : layout::kotaePictures) {
        kotae.at(static_cast<std::size_t>(fixed.slot))->setPixmap(palette.picture(fixed.picture));
    }
}

Controls Controls::build(QWidget* form, Palette& palette) {
    // Returned by value: only pointers are copied, and the widgets stay owned by the form.
    Controls c;

    c.image99 = picture(form, QStringLiteral("Image99"), layout::image99);
    c.label2 = label(form, QStringLiteral("Label2"), layout::label2, layout::label2Background,
                     layout::black, layout::label2Font);
    c.label2->setText(QStringLiteral("第１問"));
    c.label1 = label(form, QStringLiteral("Label1"), layout::label1, layout::panelBackground,
                     layout::black, layout::textFont);

    c.shikiRow = row(form, QStringLiteral("shiki"), c.shiki, layout::shiki);
    c.kotaeRow = row(form, QStringLiteral("kotae"), c.kotae, layout::kotae);

    c.label3 = label(form, QStringLiteral("Label3"), layout::label3, layout::label3Background,
                     layout::label3Text, layout::label3Font);
    c.image20 = picture(form, QStringLiteral("Image20"), layout::image20);

    c.text1 = answerBox(form, QStringLiteral("Text1"), layout::text1);
    c.text2 = answerBox(form, QStringLiteral("Text2"), layout::text2);
    c.command1 = button(form, QStringLiteral("Command1"), layout::command1, QStringLiteral("出題"),
                        layout::command1Font);
    c.command2 = button(form, QStringLiteral("Command2"), layout::command2, QStringLiteral("判定"),
                        layout::command2Font);

    // Only the banners, the slot rows and 出題 stay visible on the first screen.
    for (QWidget* hidden : std::initializer_list<QWidget*>{c.label2, c.label1, c.text1, c.text2,
                                                           c.command2, c.label3}) {
        hidden->hide();
    }
    // shiki(0) holds x² but is hidden until the first question.
    c.shiki[0]->hide();
    c.setBanners(palette);

    // Tab goes 出題, 判定, Text1, Text2, which differs from the order the widgets were made in.
    QWidget::setTabOrder(c.command1, c.command2);
    QWidget::setTabOrder(c.command2, c.text1);
    QWidget::setTabOrder(c.text1, c.text2);
    return c;
}

/*
 * QtScreen carries out flow::Screen on the form's widgets. It holds references to the form, its
 * Controls and a Palette, which must outlive it, and owns a Composition built over the two text
 * boxes.
 */
#pragma once

#include "desktop/composition.h"
#include "exercise/glyph.h"
#include "flow/screen.h"

#include <QtGlobal>

class QLabel;
class QWidget;
class Palette;
struct Controls;

// The drill's Screen operations carried out on the Qt window's controls.
class QtScreen : public flow::Screen {
public:
    QtScreen(QWidget& form, Controls& controls, Palette& palette);

    void show(flow::Control control) override;
    void hide(flow::Control control) override;
    bool isShown(flow::Control control) const override;
    void showRow(flow::Row row) override;
    void hideRow(flow::Row row) override;
    void setText(flow::Control control, const exercise::Text& text) override;
    exercise::Text text(flow::Control control) const override;
    void setGlyph(flow::Row row, int slot, exercise::Glyph glyph) override;
    void focus(flow::Control control) override;
    void selectAll(flow::Control control) override;
    void nameExpression(const exercise::Text& spoken) override;
    void announceVerdict(std::optional<exercise::Verdict> verdict) override;

    // Renders every picture anew for a screen of another scale.
    void rescalePictures(qreal devicePixelRatio);

private:
    QWidget* widget(flow::Control control) const;
    void showGlyph(QLabel* slot, exercise::Glyph glyph);

    QWidget& form_;
    Controls& controls_;
    // rescalePictures assigns a new Palette through this reference, so the Palette object the
    // caller passed in is the one replaced.
    Palette& palette_;
    Composition composition_;
};

#pragma once

// The drill's one window. Data flows one way: a click or key press reaches a handler below,
// the handler asks the exercise core (Drill, layoutExpression, confirmEntry) and then shows,
// hides and fills the controls with what the core answered. The window keeps no state of its
// own beyond the drill and what its controls show.

#include "exercise/drill.h"
#include "exercise/glyph.h"
#include "window/controls.h"
#include "window/palette.h"

#include <QWidget>

class QLabel;
class QLineEdit;

class Form1 : public QWidget {
    Q_OBJECT

public:
    // `source` replaces the clock-seeded generator, so that tests can replay a drill.
    explicit Form1(exercise::Drill::Source source = {}, QWidget* parent = nullptr);

    const exercise::Drill& drill() const { return drill_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void formLoad();
    void command1Click();
    void command2Click();
    void text1KeyPress(int key);
    void text2KeyPress(int key);
    void text1GotFocus();
    void text2GotFocus();

    // Confirms the box's answer on Enter and moves the focus to `next`.
    void enter(QLineEdit* box, int key, QWidget* next);
    void showGlyph(QLabel* slot, exercise::Glyph glyph);
    // Renders every picture anew when the window moved to a screen of another scale.
    void rescalePictures();

    exercise::Drill drill_;
    Palette palette_;
    Controls controls_;
};

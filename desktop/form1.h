#pragma once

// The drill's one window on Qt. Data flows one way: a click or key press reaches the Qt event
// mapping below, which calls the matching handler of Practice; the handler asks the exercise
// core and shows, hides and fills the controls through the Screen operations QtScreen
// carries out on them. The window keeps no state of its own beyond the drill and what its controls
// show.

#include "desktop/controls.h"
#include "desktop/palette.h"
#include "desktop/qt_screen.h"
#include "exercise/drill.h"
#include "flow/practice.h"

#include <QWidget>

class Form1 : public QWidget {
    Q_OBJECT

public:
    // `source` replaces the clock-seeded generator, so that tests can replay a drill.
    explicit Form1(exercise::Drill::Source source = {}, QWidget* parent = nullptr);

    const exercise::Drill& drill() const { return practice_.drill(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    Palette palette_;
    Controls controls_;
    QtScreen screen_;
    flow::Practice practice_;
};

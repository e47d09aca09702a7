#pragma once

// Keeps a composition the pupil cancelled from coming back when the focus moves.
//
// When Mozc under IBus cancels a composition (Escape, or Backspace over its last character), it
// asks only to hide it. Qt's IBus input context then clears what the box shows but keeps its own
// copy, and QWidget::setFocus commits that copy into the box the focus leaves. So this watches
// what each box has been told it is composing, and before the focus moves on from a box that
// shows nothing composing, resets the input method, which drops that copy: when the program
// moves it, and when Tab or a press of the pointer in the window may. A composition the pupil
// can see is left to Qt's commit, as before.

#include <QList>
#include <QObject>
#include <initializer_list>

class QLineEdit;

class Composition : public QObject {
    Q_OBJECT

public:
    explicit Composition(std::initializer_list<QLineEdit*> boxes);

    // Called just before the program moves the focus.
    void beforeFocusMoves() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether `event` reached the boxes' window itself, ahead of the widget Qt gives it to, and
    // may move the focus there.
    bool movesFocusIn(const QObject* watched, const QEvent* event) const;

    QList<const QLineEdit*> boxes_;
    // The box that shows a composition, if any: only the box with the focus is composed in.
    const QObject* shownIn_ = nullptr;
};

#pragma once

// Small helpers to find the window's controls and to drive it as a pupil would.

#include "desktop/form1.h"
#include "exercise/unit_random.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

template <typename Widget = QWidget> Widget* control(const Form1& form, const char* name) {
    auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return widget;
}

// Where a control stands in the window, whatever strip holds it.
inline QRect placeInForm(const Form1& form, const QWidget* widget) {
    return {widget->mapTo(&form, QPoint(0, 0)), widget->size()};
}

// Shows the window and waits until it is active, so focus moves are real.
inline void open(Form1& form) {
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

inline QWidget* focused() {
    return QApplication::focusWidget();
}

inline QString focusedName() {
    return focused() ? focused()->objectName() : QStringLiteral("(none)");
}

// A key as the keyboard gives it: to whichever control has the focus.
inline void press(Qt::Key key) {
    QTest::keyClick(focused(), key);
}

// Typed text, beyond Latin-1 too (QTest::keyClicks cannot send "３").
inline void type(const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Text committed by an input method, as a Japanese IME delivers a converted word.
inline void commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(focused(), &event);
}

// A drill that poses the same questions on every run.
inline exercise::Drill::Source seeded(std::uint64_t seed) {
    return [random = exercise::UnitRandom(seed)]() mutable { return random(); };
}

inline QString number(int n) {
    return QString::number(n);
}

// The confirmed form of a drill number: "＋3", "－10".
inline QString confirmed(int n) {
    return (n < 0 ? QStringLiteral("－") : QStringLiteral("＋")) + QString::number(std::abs(n));
}

// What the pupil sees after some keys, with how often each button was clicked, in one
// comparable list.
inline QStringList seen(const Form1& form, int questionClicks, int judgeClicks) {
    return {control<QLabel>(form, "Label2")->text(),
            control<QLabel>(form, "Label3")->text(),
            control<QLineEdit>(form, "Text1")->text(),
            control<QLineEdit>(form, "Text2")->text(),
            focusedName(),
            QStringLiteral("出題 clicked %1").arg(questionClicks),
            QStringLiteral("判定 clicked %1").arg(judgeClicks)};
}

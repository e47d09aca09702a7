#pragma once

// Drives the real window through the X server as a pupil's keyboard does, and waits until the
// program has seen what was sent.

#include "key_log.h"
#include "tests/desktop/drive.h"
#include "x_keys.h"

#include <QProcess>

class Pupil {
public:
    // `composes`: an input method is on, so typed text is composed first and Enter commits it.
    Pupil(Form1& form, XKeys& keys, KeyLog& log, bool composes)
        : form_(form), keys_(keys), log_(log), composes_(composes) {}

    // Shows the window and waits until it has the keyboard.
    bool open() {
        form_.show();
        form_.activateWindow();
        return QTest::qWaitForWindowActive(&form_, 10000);
    }

    // Opens the window and poses its first question by Enter on 出題; with an input method on,
    // waits until it has Text1, where the focus then is, in hand.
    bool pose() {
        return open() && tap("Return") &&
               QTest::qWaitFor([] { return focusedName() == QStringLiteral("Text1"); }, 10000) &&
               (!composes_ || inputMethodIs(true));
    }

    // Waits until every key event sent so far has reached the program, and until the X
    // server's clock has moved on from the last of them.
    bool settle() {
        for (int moves = 0; moves < 1000; ++moves) {
            // Anywhere the pointer was not last seen, in the window's empty corner.
            QPoint to = form_.mapToGlobal(QPoint(2, 2));
            if (log_.pointer() == to) {
                to += QPoint(1, 1);
            }
            keys_.movePointer(to);
            if (!QTest::qWaitFor([&] { return log_.pointer() == to; }, 10000)) {
                return false;
            }
            if (log_.clockMovedOn()) {
                return true;
            }
        }
        return false;
    }

    bool tap(const char* key) {
        keys_.tap(key);
        return settle();
    }

    bool type(const QString& text) {
        keys_.type(text);
        return settle();
    }

    // Holds the key down until the program has seen it repeat `repeats` times and, where Qt
    // passes repeats on as new presses, until one of those too (or `repeats` × 4 in all); then
    // lets go.
    bool hold(const char* key, Qt::Key qtKey, int repeats) {
        const int pressed = log_.presses(qtKey);
        const int disguised = log_.disguisedRepeats(qtKey);
        keys_.down(key);
        const bool repeated = QTest::qWaitFor(
            [&] {
                const int seen = log_.presses(qtKey) - pressed - 1;
                return seen >= repeats * 4 ||
                       (seen >= repeats && log_.disguisedRepeats(qtKey) > disguised);
            },
            30000);
        keys_.up(key);
        return settle() && repeated;
    }

    // Whether the session's input method framework is IBus (mozc_session.sh), not fcitx5.
    static bool underIBus() {
        return qEnvironmentVariable("MIRELANTU_FRAMEWORK") == QStringLiteral("ibus");
    }

    // Whether the input method is on (or off): with fcitx5, whether it has a box of the program
    // in hand so, as it takes the box over a moment after the box has the focus, and keys sent
    // before that moment go past it. IBus keeps Mozc in use either way and tells nothing of
    // Mozc's own mode: only that Mozc is the engine in use is checked, and the mode shows in
    // what the next keys do (fill() waits for a composition, or for the digits in the box).
    static bool inputMethodIs(bool on) {
        const bool ibus = underIBus();
        return QTest::qWaitFor(
            [on, ibus] {
                QProcess remote;
                if (ibus) {
                    remote.start(QStringLiteral("ibus"), {QStringLiteral("engine")});
                } else {
                    remote.start(QStringLiteral("fcitx5-remote"), QStringList());
                }
                if (!remote.waitForFinished()) {
                    return false;
                }
                const QByteArray said = remote.readAllStandardOutput().trimmed();
                return ibus ? said == "mozc-jp" : said == (on ? "2" : "1");
            },
            10000);
    }

    // Types `text` into the box that has the focus, and with an input method commits it.
    bool fill(const QString& text) {
        auto* box = qobject_cast<QLineEdit*>(focused());
        if (box == nullptr || (composes_ && !inputMethodIs(true)) || !type(text)) {
            return false;
        }
        if (!composes_) {
            // With an input method off, it still hands the keys on a little later.
            return QTest::qWaitFor([&] { return box->text().endsWith(text); }, 10000);
        }
        const QString before = box->text();
        return QTest::qWaitFor([&] { return !log_.preedit().isEmpty(); }, 10000) && tap("Return") &&
               QTest::qWaitFor([&] { return log_.preedit().isEmpty() && box->text() != before; },
                               10000);
    }

    // Confirms the box that has the focus with Enter, which moves the focus on.
    bool confirm() {
        const QWidget* box = focused();
        return tap("Return") && QTest::qWaitFor([&] { return focused() != box; }, 10000);
    }

private:
    Form1& form_;
    XKeys& keys_;
    KeyLog& log_;
    bool composes_;
};

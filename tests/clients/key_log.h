#pragma once

// Every key event that reaches the program's window, in order; the pointer's last motion; and
// what the input method is composing.

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QVector>
#include <QWindow>

class KeyLog : public QObject {
public:
    struct Seen {
        QEvent::Type type;
        int key;
        bool autoRepeat;
        quint64 timestamp;
    };

    KeyLog() { QApplication::instance()->installEventFilter(this); }

    int presses(int key) const {
        int count = 0;
        for (const Seen& seen : seen_) {
            count += seen.type == QEvent::KeyPress && seen.key == key ? 1 : 0;
        }
        return count;
    }

    // Presses that Qt passed on as new ones although the key was held: the release before
    // carries the same timestamp.
    int disguisedRepeats(int key) const {
        int count = 0;
        for (qsizetype i = 1; i < seen_.size(); ++i) {
            const Seen& release = seen_.at(i - 1);
            const Seen& press = seen_.at(i);
            count += release.type == QEvent::KeyRelease && press.type == QEvent::KeyPress &&
                             release.key == key && press.key == key && !press.autoRepeat &&
                             release.timestamp == press.timestamp
                         ? 1
                         : 0;
        }
        return count;
    }

    QPoint pointer() const { return pointer_; }
    // The text the input method shows in the box while it composes, empty when it does not.
    QString preedit() const { return preedit_; }
    // How many times the input method has changed the box's text or its composition.
    int composed() const { return composed_; }
    // Whether the X server's clock has moved on since the last key event: a pupil's next press
    // never shares a release's timestamp, and keys sent in the same millisecond would.
    bool clockMovedOn() const {
        return seen_.isEmpty() || pointerTimestamp_ > seen_.last().timestamp;
    }
    const QVector<Seen>& all() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            preedit_ = static_cast<QInputMethodEvent*>(event)->preeditString();
            ++composed_;
            return false;
        }
        // Each X event reaches the top-level window once; the window then passes it on.
        if (!watched->isWindowType()) {
            return false;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            seen_.append({event->type(), key->key(), key->isAutoRepeat(), key->timestamp()});
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            pointer_ = mouse->globalPosition().toPoint();
            pointerTimestamp_ = mouse->timestamp();
        }
        return false;
    }

private:
    QVector<Seen> seen_;
    QPoint pointer_;
    quint64 pointerTimestamp_ = 0;
    QString preedit_;
    int composed_ = 0;
};

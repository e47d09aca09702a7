#pragma once

// Every key event that reaches the program's window, in order; the pointer's last motion; and
// what the input method is composing. It also keeps a trace of the keys, focus moves and input
// method events of the case at hand, which a failed case prints.

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPoint>
#include <QVector>
#include <QWidget>
#include <QWindow>

class KeyLog : public QObject {
public:
    struct Seen {
        QEvent::Type type;
        int key;
        bool autoRepeat;
        quint64 timestamp;
    };

    KeyLog() {
        QApplication::instance()->installEventFilter(this);
        clock_.start();
    }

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

    // Starts the trace afresh, for a new case.
    void clearTrace() { trace_.clear(); }
    // Prints the trace, one event a line, each with its milliseconds since the log began.
    void printTrace() const {
        for (const QString& line : trace_) {
            qInfo().noquote() << line;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            const auto* method = static_cast<QInputMethodEvent*>(event);
            preedit_ = method->preeditString();
            ++composed_;
            note(watched, QStringLiteral("composes \"%1\", commits \"%2\"")
                              .arg(method->preeditString(), method->commitString()));
            return false;
        }
        // A style takes focus events of the widgets it draws too.
        if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
            (watched->isWidgetType() || watched->isWindowType())) {
            note(watched, QStringLiteral("%1, reason %2")
                              .arg(event->type() == QEvent::FocusIn ? "focus in" : "focus out")
                              .arg(static_cast<QFocusEvent*>(event)->reason()));
            return false;
        }
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
            if (const auto* widget = qobject_cast<QWidget*>(watched);
                widget != nullptr && widget->isWindow()) {
                note(watched,
                     event->type() == QEvent::WindowActivate ? "activated" : "deactivated");
            }
            return false;
        }
        // Each X event reaches the top-level window once; the window then passes it on.
        if (!watched->isWindowType()) {
            return false;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            seen_.append({event->type(), key->key(), key->isAutoRepeat(), key->timestamp()});
            note(watched, QStringLiteral("%1 %2%3 at %4")
                              .arg(event->type() == QEvent::KeyPress ? "press" : "release")
                              .arg(QKeySequence(key->key()).toString())
                              .arg(key->isAutoRepeat() ? " (repeat)" : "")
                              .arg(key->timestamp()));
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            pointer_ = mouse->globalPosition().toPoint();
            pointerTimestamp_ = mouse->timestamp();
        }
        return false;
    }

private:
    void note(const QObject* watched, const QString& what) {
        const QString name = watched->objectName().isEmpty()
                                 ? QString::fromLatin1(watched->metaObject()->className())
                                 : watched->objectName();
        trace_.append(QStringLiteral("%1 ms %2: %3").arg(clock_.elapsed()).arg(name, what));
    }

    QVector<Seen> seen_;
    QElapsedTimer clock_;
    QStringList trace_;
    QPoint pointer_;
    quint64 pointerTimestamp_ = 0;
    QString preedit_;
    int composed_ = 0;
};

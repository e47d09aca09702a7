#include "held_keys.h"

#include "desktop/toolkit.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

bool clicks(int key) {
    return toolkit::isEnter(key) || key == Qt::Key_Space;
}

// The start of an X key event as xcb hands it on, in the X protocol's layout: the event's code
// (its top bit set when a client sent it), the key code, the sequence number and the server's
// time in ms.
struct XKeyEvent {
    quint8 code;
    quint8 key;
    quint16 sequence;
    quint32 time;
};

constexpr quint8 xKeyPress = 2;
constexpr quint8 xKeyRelease = 3;

} // namespace

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const bool buttonKey = button != nullptr && clicks(key.key());
    if (event->type() == QEvent::KeyRelease) {
        releasedKey_ = key.key();
        releasedAt_ = key.timestamp();
        // A button's own click on the release of Space would come again at every disguised
        // release of the hold.
        return buttonKey;
    }

    const bool repeat = isRepeat(key);
    if (!repeat) {
        clickedBy_ = buttonKey ? key.key() : 0;
    }
    if (buttonKey) {
        if (!repeat) {
            button->click();
        }
        return true;
    }
    // In a box: Enter confirms on its first press only, and a click's key held on does not
    // type into the box that the click put the focus in.
    return repeat && (toolkit::isEnter(key.key()) || key.key() == clickedBy_);
}

bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto& event = *static_cast<const XKeyEvent*>(message);
    const quint8 code = event.code & 0x7f;
    // A repeat comes as a release and a press at the same time, or, where the server is asked
    // to tell repeats, as a press alone.
    if (code == xKeyPress) {
        xRepeating_ = event.key == xKey_ && (xDown_ || event.time == xReleasedAt_);
        xKey_ = event.key;
        xDown_ = true;
    } else if (code == xKeyRelease) {
        xKey_ = event.key;
        xDown_ = false;
        xReleasedAt_ = event.time;
    }
    return false;
}

bool HeldKeys::isRepeat(const QKeyEvent& press) const {
    if (press.isAutoRepeat()) {
        return true;
    }
    if (press.timestamp() == 0) {
        // Handed back by an input method, or made by a program, which no X event stands behind.
        return press.nativeScanCode() != 0 && press.nativeScanCode() == xKey_ && xRepeating_;
    }
    return press.key() == releasedKey_ && press.timestamp() == releasedAt_;
}

#include "held_keys.h"

#include "desktop/toolkit.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

bool clicks(int key) {
    return toolkit::isEnter(key) || key == Qt::Key_Space;
}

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

bool HeldKeys::isRepeat(const QKeyEvent& press) const {
    // Events made by a program rather than the window system carry no timestamp.
    return press.isAutoRepeat() || (press.timestamp() != 0 && press.key() == releasedKey_ &&
                                    press.timestamp() == releasedAt_);
}

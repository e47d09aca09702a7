#pragma once

// A held key acts once. On X11, Qt passes some of a held key's repeats on as a release and a
// new press that are not marked as repeats; the two carry the same timestamp, which a pupil's
// own release and next press never share. Watching the buttons and the boxes, this clicks a
// button on the first press of Enter or Space, and keeps the rest of that hold from acting
// wherever the focus has gone meanwhile.
//
// An input method hands the keys it does not take back without their timestamp (fcitx5's Qt
// module gives them 0), among them the repeats of an Enter whose press it took to commit. So
// this watches the X server's own key events too, before Qt or the input method has them: a
// press of the key let go last, at its release's time, is the X server's repeat, and a press
// handed back with no time while the key repeats there belongs to the hold.

#include <QAbstractNativeEventFilter>
#include <QObject>

class QKeyEvent;

class HeldKeys : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isRepeat(const QKeyEvent& press) const;

    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
    // The key whose first press clicked a button; its repeats are the same click.
    int clickedBy_ = 0;
    // The X server's last key event: its key code, whether that key is down, the time it was
    // let go, and whether its last press repeated it.
    quint32 xKey_ = 0;
    bool xDown_ = false;
    quint32 xReleasedAt_ = 0;
    bool xRepeating_ = false;
};

#pragma once

// A held key acts once. On X11, Qt passes some of a held key's repeats on as a release and a
// new press that are not marked as repeats; the two carry the same timestamp, which a pupil's
// own release and next press never share. Watching the buttons and the boxes, this clicks a
// button on the first press of Enter or Space, and keeps the rest of that hold from acting
// wherever the focus has gone meanwhile.

#include <QObject>

class QKeyEvent;

class HeldKeys : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isRepeat(const QKeyEvent& press) const;

    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
    // The key whose first press clicked a button; its repeats are the same click.
    int clickedBy_ = 0;
};

#pragma once

// Real key events through the X server's XTest extension, as a keyboard sends them: the server
// stamps them, repeats a held key and hands them to an input method like any other key.

#include <QPoint>
#include <QString>

struct _XDisplay;

class XKeys {
public:
    // A connection of its own to $DISPLAY, beside the one Qt holds.
    XKeys();
    ~XKeys();
    XKeys(const XKeys&) = delete;
    XKeys& operator=(const XKeys&) = delete;

    bool connected() const { return display_ != nullptr; }

    // Keys are named as X names them: "Return", "space", "minus", "3", "Control_L".
    void down(const char* key);
    void up(const char* key);
    void tap(const char* key);
    // Taps the keys that type `text`: digits, lower-case letters and '-'.
    void type(const QString& text);
    // Gives `key` a spare key code of the server's keyboard for good where it has none, as a
    // Japanese keyboard's "Zenkaku_Hankaku" on a US one; false when none is spare. The change
    // reaches every client ahead of any key sent after it.
    bool bind(const char* key);
    // A held key starts repeating after `delay` ms, then repeats every `interval` ms.
    void setRepeat(int delay, int interval);
    // Presses and releases the pointer's first button at a point on the screen.
    void click(QPoint at);
    // Moves the pointer to a point on the screen; its motion event queues behind every key
    // event sent before, so seeing it tells that those have all arrived.
    void movePointer(QPoint to);

private:
    void send(const char* key, bool press);

    _XDisplay* display_;
};

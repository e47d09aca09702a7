/*
 * Sends keyboard, pointer and button events through XTest on a display connection of its own. Each
 * sending method ends with XSync, so the server has handled the event before the call returns.
 * Keys are looked up by their X keysym names, and bind() can give an unmapped keysym a free key
 * code first.
 */
#include "x_keys.h"

#include <QtGlobal>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstddef>

// Null when $DISPLAY cannot be opened, as connected() reports.
XKeys::XKeys() : display_(XOpenDisplay(nullptr)) {}

XKeys::~XKeys() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

void XKeys::down(const char* key) {
    send(key, true);
}

void XKeys::up(const char* key) {
    send(key, false);
}

void XKeys::tap(const char* key) {
    down(key);
    up(key);
}

void XKeys::type(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('-')) {
            tap("minus");
        } else {
            // Any other character's own text serves as the keysym name, as "3" or "a"; '-' needs
            // "minus".
            tap(QString(c).toLatin1().constData());
        }
    }
}

bool XKeys::bind(const char* key) {
    const KeySym symbol = XStringToKeysym(key);
    if (symbol == NoSymbol) {
        return false;
    }
    if (XKeysymToKeycode(display_, symbol) != 0) {
        return true;
    }
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display_, &low, &high);
    int perCode = 0;
    KeySym* map =
        XGetKeyboardMapping(display_, static_cast<KeyCode>(low), high - low + 1, &perCode);
    int spare = 0;
    // Searches from the highest key code down for one with no keysym at all; 0 marks none found,
    // as X key codes start at 8.
    for (int code = high; code >= low && spare == 0; --code) {
        const KeySym* symbols = map + static_cast<std::ptrdiff_t>(code - low) * perCode;
        if (std::all_of(symbols, symbols + perCode, [](KeySym s) { return s == NoSymbol; })) {
            spare = code;
        }
    }
    XFree(map);
    if (spare == 0) {
        return false;
    }
    KeySym symbols[] = {symbol};
    XChangeKeyboardMapping(display_, spare, 1, symbols, 1);
    // Waits until the server has applied the mapping, so the check below and later keys see it.
    XSync(display_, False);
    return XKeysymToKeycode(display_, symbol) != 0;
}

void XKeys::setRepeat(int delay, int interval) {
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, static_cast<unsigned>(delay),
                         static_cast<unsigned>(interval));
    XSync(display_, False);
}

void XKeys::movePointer(QPoint to) {
    // Screen -1 is the pointer's current screen; CurrentTime sends the motion at once.
    XTestFakeMotionEvent(display_, -1, to.x(), to.y(), CurrentTime);
    XSync(display_, False);
}

void XKeys::click(QPoint at) {
    movePointer(at);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XKeys::send(const char* key, bool press) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key));
    // The server refuses key code 0, and Xlib would end the program over it.
    if (code == 0) {
        qWarning("no key %s on this keyboard", key);
        return;
    }
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    XSync(display_, False);
}

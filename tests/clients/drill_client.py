"""The drill as an assistive tool finds it: the real program on the accessibility bus of a
private X session, driven with real X key events (XTest, through xdotool).

Run with Debian's /usr/bin/python3, which has python3-pyatspi.
"""

import os
import re
import subprocess
import time

import pyatspi
from gi.repository import Gio, GLib

# Long enough for a machine whose two cores are busy with other work (20 s was not: a step took
# longer at a load of 19); every wait ends as soon as its condition holds.
DEADLINE = 60.0

SPOKEN_EXPRESSION = re.compile(r"^エックスの二乗 (たす|ひく) (\d*)エックス (たす|ひく) (\d+)$")


def pump():
    """Delivers the events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, what, seconds=DEADLINE):
    """Polls `condition` until it returns something true, and returns that."""
    end = time.monotonic() + seconds
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {seconds:.0f} s waiting for {what}")
        time.sleep(0.02)


def enable_accessibility():
    """Turns accessibility on as a desktop does when a screen reader starts."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def press(*keys):
    """Real key presses and releases, as X keysym names ("Return", "minus", "3")."""
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)


def give_input_focus(search, last=False):
    """No window manager runs: gives the X input focus to the first (or `last`) visible window
    that `xdotool search` finds with `search`, as a pupil's click would."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", *search],
                           check=True, capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", "--sync", found[-1 if last else 0]], check=True)


def answer_keys(number):
    return (["minus"] if number < 0 else []) + list(str(abs(number)))


def roots(spoken):
    """The a and b of (x+a)(x+b) for the expression as the drill speaks it."""
    match = SPOKEN_EXPRESSION.match(spoken)
    if not match:
        raise AssertionError(f"expression row reads {spoken!r}")
    sign_p, magnitude_p, sign_q, magnitude_q = match.groups()
    p = (-1 if sign_p == "ひく" else 1) * int(magnitude_p or "1")
    q = (-1 if sign_q == "ひく" else 1) * int(magnitude_q)
    for a in range(-10, 10):
        b = p - a
        if a != 0 and b != 0 and -10 <= b <= 9 and a * b == q:
            return a, b
    raise AssertionError(f"no whole roots for {spoken!r}")


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child
            yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


class Drill:
    """The running program, its window in the accessible tree, and its controls."""

    def __init__(self, program):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([program], env=env)
        self.app = wait_for(self._find_app, "the program on the accessibility bus")
        self.window = wait_for(lambda: self.app.childCount and self.app.getChildAtIndex(0),
                               "the program's window")
        give_input_focus(["--pid", str(self.process.pid)])
        wait_for(lambda: self.window.getState().contains(pyatspi.STATE_ACTIVE),
                 "the window to be active")

    def _find_app(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with status {self.process.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def control(self, role, name=None, description=None):
        for node in descendants(self.window):
            if node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if description is not None and node.description != description:
                continue
            return node
        raise AssertionError(f"no {pyatspi.Role(role)} named {name!r} ({description!r})")

    def text1(self):
        return self.control(pyatspi.ROLE_TEXT, name="a の答え")

    def text2(self):
        return self.control(pyatspi.ROLE_TEXT, name="b の答え")

    def command1(self):
        return self.control(pyatspi.ROLE_PUSH_BUTTON, name="出題")

    def command2(self):
        return self.control(pyatspi.ROLE_PUSH_BUTTON, name="判定")

    def expression(self):
        """The expression row's name: the question as a teacher says it."""
        return self.control(pyatspi.ROLE_LABEL, description="因数分解する式").name

    def result(self):
        """Label3's name: the result word, or its text when it has none."""
        return self.control(pyatspi.ROLE_LABEL, description="判定の結果").name

    def settle(self):
        """Delivers every event the program sent so far: a call answered by the program comes
        back after the events it sent before it, and those are then waiting here."""
        self.text1().queryText().getText(0, -1)
        pump()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=DEADLINE)

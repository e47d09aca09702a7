"""What Orca says, in Japanese, while a whole question is answered in the page with real key
presses, in Firefox, Chromium or WebKitGTK: every focus move once, the question where the window
speaks it, each result word once, and every digit typed landing in its box rather than in the
screen reader's commands. In WebKitGTK, which Orca reads without its script for web pages, only
the focus moves and the digits.

    page_orca_check.py firefox|chromium|webkit PAGE    (inside private_home.sh and x_session.sh)

A failed check keeps Orca's debug log, which shows the events as Orca took them, beside what it
said (orca_check.evidence).
"""

import os
import pathlib
import re
import signal
import subprocess
import sys
import tempfile

import pyatspi
from drill_client import answer_keys, descendants, enable_accessibility, give_input_focus, press
from drill_client import roots
from drill_client import wait_for
import orca_check
from orca_check import Speech, configure_speech, japanese_locale, refuse_second_orca, stop
from orca_check import stop_speech_dispatcher

FOCUS_TEXT1 = "a の答え エントリ"
FOCUS_TEXT2 = "b の答え エントリ"
FOCUS_COMMAND1 = "出題 プッシュボタン"
FOCUS_COMMAND2 = "判定 プッシュボタン"
FOCUS_NAMES = (FOCUS_TEXT1, FOCUS_TEXT2, FOCUS_COMMAND1, FOCUS_COMMAND2)
TEXT1_SAID = "エックス たす a の a を入力して Enter キーで確定します"
TEXT2_SAID = "エックス たす b の b を入力して Enter キーで確定します"
COMMAND1_SAID = "次の問題を出します"
COMMAND2_SAID = "二つの答えを判定します"

# A fresh profile that opens the page and nothing else, with nothing of its own to announce.
FIREFOX_PREFS = """\
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.disabledForTesting", true);
user_pref("extensions.autoDisableScopes", 15);
user_pref("browser.translations.automaticallyPopup", false);
user_pref("browser.newtab.preload", false);
user_pref("browser.startup.page", 0);
"""


def firefox(profile, address):
    (profile / "user.js").write_text(FIREFOX_PREFS)
    return ["firefox-esr", "--no-remote", "--new-instance", "--profile", str(profile), address]


def chromium(profile, address):
    # Root needs --no-sandbox; --test-type keeps the bar that warns of it away.
    sandbox = ["--no-sandbox", "--test-type"] if os.getuid() == 0 else []
    return ["chromium", *sandbox, f"--user-data-dir={profile}", "--no-first-run",
            "--no-default-browser-check", "--disable-gpu", "--force-renderer-accessibility",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            address]


def webkit(profile, address):
    # WebKitGTK's own small browser; the page's tree comes from WebKit itself over AT-SPI.
    del profile
    return ["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", address]


BROWSERS = {
    # command, the name its application has on the accessibility bus, its X window class, and
    # whether Orca uses its script for web pages there. Orca 43 reads WebKitGTK with its plain
    # script instead, which has no live regions, so the question and the result words are never
    # said in it, and which at its start names the window and the scroll pane, not the focus.
    "firefox": (firefox, "Firefox", "firefox", True),
    "chromium": (chromium, "Chromium", "chromium", True),
    "webkit": (webkit, "MiniBrowser", "MiniBrowser", False),
}


class Page:
    """The browser with the page open, the page's document in the accessible tree, and its
    controls."""

    def __init__(self, browser, page, profile):
        command, self.app_name, window_class, self.live = BROWSERS[browser]
        address = pathlib.Path(page).resolve().as_uri()
        self.process = subprocess.Popen(command(profile, address), start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.document = wait_for(self._find_document, "the page's document on the bus")
        # The drill has started once it hid the expression row, which the page shows until then.
        wait_for(lambda: self._find_button("出題") and not self._expression_row(),
                 "the drill to start")
        # The browser's last window, the one with the page.
        give_input_focus(["--class", window_class], last=True)
        wait_for(lambda: self.focused_name() == "出題", "出題 to have the focus")

    def _find_document(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the browser ended with status {self.process.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is None or app.name != self.app_name:
                continue
            found = pyatspi.findDescendant(
                app, lambda node: node.getRole() == pyatspi.ROLE_DOCUMENT_WEB
                and node.name == "Mirelantu")
            if found is not None:
                return found
        return None

    def _controls(self):
        return list(descendants(self.document))

    def _find_button(self, name):
        return next((node for node in self._controls()
                     if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name), None)

    def _expression_row(self):
        return next((node for node in self._controls() if node.description == "因数分解する式"),
                    None)

    def _box(self, name):
        found = next((node for node in self._controls()
                      if node.getRole() == pyatspi.ROLE_ENTRY and node.name == name), None)
        if found is None:
            raise AssertionError(f"no box named {name!r}")
        return found

    def focused_name(self):
        for node in self._controls():
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node.name
        return None

    def value(self, name):
        """What the box named `name` holds, as assistive tools read it."""
        return self._box(name).queryText().getText(0, -1)

    def expression(self):
        """The question as a teacher says it: the expression row's name."""
        row = wait_for(self._expression_row, "the expression row")
        return row.name

    def close(self):
        os.killpg(self.process.pid, signal.SIGTERM)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()


class Steps(orca_check.Steps):
    """Key presses and what Orca said after each, with the boxes of the page read back."""

    def __init__(self, speech, page):
        super().__init__(speech)
        self.page = page

    def hear(self, *expected):
        """Waits until the last press has also been followed by every expected text."""
        self.speech.said(self.marks[-1], *expected)

    def type(self, box, number):
        """Types a number into the box that has the focus, and waits until the box holds it: a
        digit that Orca took as a command of its own never gets there."""
        self.marks.append(len(self.speech.lines()))
        keys = answer_keys(number)
        press(*keys)
        typed = "".join("-" if key == "minus" else key for key in keys)
        wait_for(lambda: self.page.value(box) == typed,
                 f"{typed!r} in {box}; it holds {self.page.value(box)!r} and Orca said "
                 f"{self.speech.lines()[self.marks[-1]:]}")


def results(lines):
    """The result words said, in order: 正解 only where it is not the end of 不正解."""
    return re.findall("不正解|未入力|(?<!不)正解", " ".join(lines))


def check(lines, step, focus, question, said, result):
    """One focus move to `focus`, the question said once if `said` and else not at all, and the
    result word once if there is one."""
    heard = f"{step}: Orca said {lines}"
    moves = [line for line in lines if any(name in line for name in FOCUS_NAMES)]
    assert len(moves) == 1 and focus in moves[0], f"{heard}; not one focus move to {focus!r}"
    assert results(lines) == ([result] if result else []), f"{heard}; result {result!r} not once"
    with_question = [line for line in lines if question in line]
    assert len(with_question) == (1 if said else 0), \
        f"{heard}; the question {question!r} {'not once' if said else 'again'}"


def run(page, speech):
    # What only Orca's script for web pages says.
    def live(*words):
        return words if page.live else ()

    # Orca is up: it named the focus, or there the web view.
    speech.started(FOCUS_COMMAND1 if page.live else "スクロールペイン")
    steps = Steps(speech, page)
    steps.press(["Return"], FOCUS_TEXT1, TEXT1_SAID)                           # 0
    question = page.expression()
    steps.hear(*live(question))
    a, b = roots(question)
    steps.type("a の答え", a)                                                   # 1
    steps.press(["Return"], FOCUS_TEXT2, TEXT2_SAID)                           # 2
    steps.type("b の答え", b + 1 or b - 1)                                      # 3
    steps.press(["Return"], FOCUS_COMMAND2, COMMAND2_SAID)                     # 4
    steps.press(["Return"], FOCUS_TEXT1, TEXT1_SAID, *live("不正解", question))  # 5
    steps.type("a の答え", a)                                                   # 6
    steps.press(["Tab"], FOCUS_TEXT2, TEXT2_SAID)                              # 7
    steps.press(["Tab"], FOCUS_COMMAND2, COMMAND2_SAID)                        # 8
    steps.press(["Return"], FOCUS_TEXT1, TEXT1_SAID, *live("未入力", question))  # 9
    steps.type("a の答え", a)                                                   # 10
    steps.press(["Return"], FOCUS_TEXT2, TEXT2_SAID)                           # 11
    steps.type("b の答え", b)                                                   # 12
    steps.press(["Return"], FOCUS_COMMAND2, COMMAND2_SAID)                     # 13
    steps.press(["Return"], FOCUS_COMMAND1, COMMAND1_SAID, *live("正解"))       # 14
    steps.press(["Return"], FOCUS_TEXT1, TEXT1_SAID)                           # 15
    next_question = page.expression()
    steps.hear(*live(next_question))
    steps.type("a の答え", roots(next_question)[0])                             # 16
    return steps, question, next_question


def verify(steps, question, next_question, live):
    last = len(steps.marks)
    # The page is one application: Orca never leaves its focus mode, where keys reach the page.
    heard = steps.spoken(0, last)
    assert not [line for line in heard if "Browse mode" in line], f"browse mode in {heard}"
    # step, the next step that moves the focus, what it is, where the focus goes, the question
    # of the moment, whether it is said, the result said
    for step, end, what, focus, asked, said, result in [
            (0, 2, "出題", FOCUS_TEXT1, question, True, None),
            (2, 4, "Enter in a", FOCUS_TEXT2, question, False, None),
            (4, 5, "Enter in b", FOCUS_COMMAND2, question, False, None),
            (5, 7, "wrong", FOCUS_TEXT1, question, True, "不正解"),
            (7, 8, "Tab from a", FOCUS_TEXT2, question, False, None),
            (8, 9, "Tab from b", FOCUS_COMMAND2, question, False, None),
            (9, 11, "empty", FOCUS_TEXT1, question, True, "未入力"),
            (11, 13, "Enter in a", FOCUS_TEXT2, question, False, None),
            (13, 14, "Enter in b", FOCUS_COMMAND2, question, False, None),
            (14, 15, "right", FOCUS_COMMAND1, question, False, "正解"),
            (15, last, "next question", FOCUS_TEXT1, next_question, True, None)]:
        check(steps.spoken(step, end), what, focus, asked, said and live, result if live else None)


def main(browser, page_file):
    refuse_second_orca()
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        (scratch / "locale").mkdir()
        (scratch / "profile").mkdir()
        orca_env = dict(os.environ, **japanese_locale(scratch / "locale"))
        speech = Speech(scratch / "spoken")
        configure_speech(speech.path)

        with orca_check.evidence(scratch, f"orca.{browser}"):
            enable_accessibility()
            page = Page(browser, page_file, scratch / "profile")
            orca = subprocess.Popen(orca_check.orca_command(scratch), env=orca_env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                found = run(page, speech)
            finally:
                stop(orca)
                stop_speech_dispatcher()
                page.close()
                print("\n".join(f"{index:3} {line}" for index, line in enumerate(speech.lines())))
            print("steps begin at lines", found[0].marks)
            verify(*found, page.live)
    print(f"Orca check passed in {browser}: every focus move once, the question, each result "
          "once, every digit in its box")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

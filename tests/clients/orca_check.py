"""What Orca itself says, in Japanese, while a whole question is answered with real key presses:
the question after 出題, the result word once after each 判定, and every focus move.

Orca speaks through speech-dispatcher, whose one output module here writes each utterance as a
line to a file instead of a sound card (without one, Orca hangs on its first utterance).

    orca_check.py PROGRAM    (inside private_home.sh and x_session.sh)
"""

import contextlib
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile

from drill_client import Drill, answer_keys, enable_accessibility, press, roots
from drill_client import DEADLINE, wait_for

SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AddModule "lines" "sd_generic" "lines.conf"
DefaultModule lines
LanguageDefaultModule "ja" "lines"
DefaultLanguage "ja"
"""

# Each utterance as one line; the module's own audio goes to ALSA's null device.
LINES_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "ja" "MALE1" "ja"
DefaultVoice "ja"
"""

ORCA_START = 180.0

ASOUNDRC = "pcm.!default { type null }\n"

FOCUS_TEXT1 = "a の答え テキスト."
FOCUS_TEXT2 = "b の答え テキスト."
FOCUS_COMMAND1 = "出題 プッシュボタン."
FOCUS_COMMAND2 = "判定 プッシュボタン."
# The last words of a focused control's description: once they are said, the control is.
TEXT1_SAID = "Enter キーで確定します"
COMMAND1_SAID = "次の問題を出します"
RESULTS = ("正解", "不正解", "未入力")


def japanese_locale(folder):
    """ja_JP.UTF-8 built into a folder of the test's own, for Orca's messages and role names."""
    subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", str(folder / "ja_JP.UTF-8")],
                   check=True)
    return {"LOCPATH": str(folder), "LANG": "ja_JP.UTF-8", "LC_ALL": "ja_JP.UTF-8",
            "LANGUAGE": "ja"}


def configure_speech(spoken):
    config = pathlib.Path(os.environ["XDG_CONFIG_HOME"]) / "speech-dispatcher"
    (config / "modules").mkdir(parents=True)
    (config / "speechd.conf").write_text(SPEECHD_CONF)
    (config / "modules" / "lines.conf").write_text(LINES_CONF.format(spoken=spoken))
    (pathlib.Path(os.environ["HOME"]) / ".asoundrc").write_text(ASOUNDRC)


def stop_speech_dispatcher():
    """Ends the speech-dispatcher that Orca started for this test: the one whose socket lies in
    the test's own runtime folder."""
    runtime = os.environ["XDG_RUNTIME_DIR"].encode()
    for entry in pathlib.Path("/proc").iterdir():
        try:
            command = (entry / "cmdline").read_bytes()
        except OSError:
            continue
        if entry.name.isdigit() and command.startswith(b"/usr/bin/speech-dispatcher") \
                and runtime in command:
            os.kill(int(entry.name), signal.SIGTERM)


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Speech:
    """The lines Orca has spoken so far."""

    def __init__(self, path):
        self.path = path
        path.touch()

    def lines(self):
        return self.path.read_text().splitlines()

    def said(self, start, *expected, seconds=DEADLINE):
        """Waits until every expected text has been spoken, within a line, since line `start`."""
        def heard():
            spoken = self.lines()[start:]
            return all(any(want in line for line in spoken) for want in expected)
        wait_for(heard, f"Orca to say {expected}; it said {self.lines()[start:]}", seconds)

    def started(self, *expected):
        """Waits for Orca's first words: its start alone (Python, then speech-dispatcher) took
        25 s on a machine at a load of 19."""
        self.said(0, *expected, seconds=ORCA_START)


def results(lines):
    """The result words spoken, as whole sentences of each line."""
    return [sentence for line in lines for sentence in line.rstrip(". ").split("。")
            if sentence in RESULTS]


class Steps:
    """Key presses and what Orca said after each, up to the next press."""

    def __init__(self, speech):
        self.speech = speech
        self.marks = []

    def press(self, keys, *expected):
        start = len(self.speech.lines())
        self.marks.append(start)
        press(*keys)
        self.speech.said(start, *expected)

    def spoken(self, step, end=None):
        """What was said from the press of step `step` (from 0) to the press of step `end`, by
        default the next one."""
        marks = self.marks + [None]
        return self.speech.lines()[marks[step]:marks[step + 1 if end is None else end]]


def check(lines, step, focus, question, result):
    heard = f"{step}: Orca said {lines}"
    assert lines.count(focus) == 1, f"{heard}; the focus move to {focus!r} not once"
    assert results(lines) == ([result] if result else []), f"{heard}; result {result!r} not once"
    if question:
        with_question = [line for line in lines if question in line]
        assert len(with_question) == 1, f"{heard}; the question {question!r} not once"


def is_own_orca(process):
    try:
        return (process / "comm").read_text().strip() == "orca" \
            and process.stat().st_uid == os.getuid()
    except OSError:
        return False


def refuse_second_orca():
    """Orca will not start beside another of the same user's: stop before that."""
    others = [process.name for process in pathlib.Path("/proc").iterdir()
              if process.name.isdigit() and is_own_orca(process)]
    assert not others, f"Orca runs already as {others}: it would not start a second time"


def orca_command(scratch):
    """Orca, writing its debug log (each event it took, and what it made of it) into `scratch`."""
    return ["orca", "--debug-file", str(scratch / "orca-debug.txt")]


@contextlib.contextmanager
def evidence(scratch, name):
    """On a failure, keeps what Orca said and its debug log in a folder whose path is printed:
    under MIRELANTU_EVIDENCE, or else the temporary folder."""
    try:
        yield
    except BaseException:
        base = pathlib.Path(os.environ.get("MIRELANTU_EVIDENCE", tempfile.gettempdir()))
        base.mkdir(parents=True, exist_ok=True)
        folder = pathlib.Path(tempfile.mkdtemp(prefix=f"{name}-", dir=base))
        for kept in ("spoken", "orca-debug.txt"):
            if (scratch / kept).exists():
                shutil.copy(scratch / kept, folder)
        print(f"# evidence (what Orca said, and its debug log): {folder}")
        raise


def main(program):
    refuse_second_orca()
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        (scratch / "locale").mkdir()
        orca_env = dict(os.environ, **japanese_locale(scratch / "locale"))
        speech = Speech(scratch / "spoken")
        configure_speech(speech.path)

        with evidence(scratch, "orca.desktop"):
            enable_accessibility()
            drill = Drill(program)
            orca = subprocess.Popen(orca_command(scratch), env=orca_env,
                                    stdout=subprocess.DEVNULL)
            try:
                run(drill, speech)
            finally:
                stop(orca)
                stop_speech_dispatcher()
                drill.close()
                print("\n".join(speech.lines()))
    print("Orca check passed: the question, each result once, every focus move")


def run(drill, speech):
    speech.started("Mirelantu", FOCUS_COMMAND1, COMMAND1_SAID)
    steps = Steps(speech)
    steps.press(["Return"], FOCUS_TEXT1, TEXT1_SAID)
    question = drill.expression()
    a, b = roots(question)
    steps.press(answer_keys(a) + ["Return"], FOCUS_TEXT2)
    steps.press(answer_keys(b + 1 or b - 1) + ["Return"], FOCUS_COMMAND2)
    steps.press(["Return"], FOCUS_TEXT1, "不正解", TEXT1_SAID)
    steps.press(answer_keys(a) + ["Return"], FOCUS_TEXT2)
    steps.press(["Tab"], FOCUS_COMMAND2)
    steps.press(["Return"], FOCUS_TEXT1, "未入力", TEXT1_SAID)
    steps.press(answer_keys(a) + ["Return"], FOCUS_TEXT2)
    steps.press(answer_keys(b) + ["Return"], FOCUS_COMMAND2)
    steps.press(["Return"], FOCUS_COMMAND1, "正解", COMMAND1_SAID)
    steps.press(["Return"], FOCUS_TEXT1, TEXT1_SAID)
    next_question = drill.expression()
    # Ends the last step: the echo of a key that does nothing in a box.
    steps.press(["Escape"], "escape")

    check(steps.spoken(0), "出題", FOCUS_TEXT1, question, None)
    check(steps.spoken(3), "wrong", FOCUS_TEXT1, question, "不正解")
    check(steps.spoken(6), "empty", FOCUS_TEXT1, question, "未入力")
    check(steps.spoken(9), "right", FOCUS_COMMAND1, None, "正解")
    check(steps.spoken(10), "next question", FOCUS_TEXT1, next_question, None)


if __name__ == "__main__":
    main(sys.argv[1])

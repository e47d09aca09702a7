"""What a screen reader relies on, read from the real accessibility bus while a whole question is
answered with real key presses: names, roles and states, and the order of the focus and text
events that each click sends.

    atspi_check.py PROGRAM    (inside private_home.sh and x_session.sh)
"""

import sys

import pyatspi

from drill_client import Drill, answer_keys, descendants, enable_accessibility, focused, press
from drill_client import roots, showing, wait_for

WATCHED = ["object:state-changed:focused", "object:text-caret-moved"]


class Recorder:
    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.record, *WATCHED)

    def record(self, event):
        if event.type == "object:state-changed:focused" and not event.detail1:
            return
        self.events.append((event.type, event.source))

    def take(self):
        taken, self.events = self.events, []
        return taken


def focus_moves(events):
    return [source for kind, source in events if kind == "object:state-changed:focused"]


def type_into(drill, keys, target, step):
    """Presses `keys` and waits until `target` has the focus."""
    press(*keys)
    wait_for(lambda: focused(target()), f"{step}: the focus to reach {target().name}")


def type_number(number, box, step):
    """Types a number into the focused box and waits until the box shows it."""
    press(*answer_keys(number))
    wait_for(lambda: box().queryText().getText(0, -1).endswith(str(abs(number))),
             f"{step}: {number} in {box().name}")


def check_click(drill, recorder, target, words, step, key="Return"):
    """Presses `key` (Enter clicks the focused button), then checks that the focus moved once,
    to `target`, with no caret move in it first, and that its description begins with `words`."""
    drill.settle()
    recorder.take()
    type_into(drill, [key], target, step)
    drill.settle()
    events = recorder.take()
    moves = focus_moves(events)
    assert moves == [target()], \
        f"{step}: focus moved to {[source.name for source in moves]}, not once to {target().name}"
    arrival = [kind for kind, _ in events].index("object:state-changed:focused")
    before = [kind for kind, source in events[:arrival]
              if kind == "object:text-caret-moved" and source == target()]
    assert not before, f"{step}: caret moved in {target().name} before it got the focus"
    assert target().description.startswith(words), \
        f"{step}: {target().name} is described as {target().description!r}"


def check_tree(drill):
    window = drill.window
    assert window.getRole() == pyatspi.ROLE_FRAME, f"window role {window.getRoleName()}"
    assert window.name == "Mirelantu", f"window named {window.name!r}"
    for node in descendants(window):
        if not showing(node):
            continue
        role = node.getRole()
        assert not (role in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_LABEL) and not node.name
                    and not node.description), f"unnamed {node.getRoleName()} is showing"
        assert node.name != "問題", "the empty panel reads as 問題"
    for row in (drill.control(pyatspi.ROLE_LABEL, description="因数分解する式"),
                drill.control(pyatspi.ROLE_LABEL, description="答えの形")):
        assert row.childCount == 0, f"row {row.name!r} shows {row.childCount} pictures"


def main(program):
    enable_accessibility()
    drill = Drill(program)
    try:
        recorder = Recorder()
        wait_for(lambda: focused(drill.command1()), "出題 to have the focus at start")

        check_click(drill, recorder, drill.text1, "", "出題")
        check_tree(drill)
        question = drill.expression()
        assert question in drill.text1().description, \
            f"Text1 is described as {drill.text1().description!r}, the question is {question!r}"
        assert showing(drill.command2()) and not showing(drill.command1())
        a, b = roots(question)

        type_into(drill, answer_keys(a) + ["Return"], drill.text2, "wrong")
        type_into(drill, answer_keys(b + 1 or b - 1) + ["Return"], drill.command2, "wrong")
        check_click(drill, recorder, drill.text1, "不正解。" + question, "wrong")
        assert drill.result() == "不正解", f"result reads {drill.result()!r}"

        # Text2 left empty: Tab from it reaches 判定.
        type_into(drill, answer_keys(a) + ["Return"], drill.text2, "empty")
        type_into(drill, ["Tab"], drill.command2, "empty")
        check_click(drill, recorder, drill.text1, "未入力。" + question, "empty")
        assert drill.result() == "未入力", f"result reads {drill.result()!r}"

        # Back into a filled box with Shift+Tab, and on with Enter into the other, filled too:
        # each box empties itself as it takes the focus, and the move is still announced.
        type_into(drill, answer_keys(a) + ["Return"], drill.text2, "back")
        type_number(b, drill.text2, "back")
        check_click(drill, recorder, drill.text1, "未入力。", "back", key="shift+Tab")
        type_number(a, drill.text1, "on")
        check_click(drill, recorder, drill.text2, "エックス たす b", "on")
        type_into(drill, answer_keys(b) + ["Return"], drill.command2, "right")
        check_click(drill, recorder, drill.command1, "正解。", "right")
        assert drill.result() == "正解", f"result reads {drill.result()!r}"
        assert showing(drill.command1()) and not showing(drill.command2())

        check_click(drill, recorder, drill.text1, "", "next question")
        assert drill.expression() in drill.text1().description
        assert not drill.text1().description.startswith("正解")
    finally:
        drill.close()
    print("AT-SPI check passed: frame, tree, one announced focus move per click, descriptions")


if __name__ == "__main__":
    main(sys.argv[1])

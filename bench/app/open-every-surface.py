#!/usr/bin/python3
# Opens and closes every surface of a running tavlo as a screen reader's user does, over the accessibility bus: each
# button of the strip pressed (the chat, the drawers, the widgets, the meetings, the notifications, the settings), and
# each surface closed again as it is closed by hand: the popovers and the settings by their button pressed again, the
# chat by its own "Kapat" button. After each round of openings it prints
#   round <N> <private dirty kB of the process>
# from /proc/PID/smaps_rollup, once the round's last surface has closed, and at the end
#   openings <the surfaces opened in each round>
# It ends with status 1, saying what, when a surface did not open or close within 20 s.
#   open-every-surface.py PID ROUNDS SUPPORT_FOLDER
import sys

import pyatspi

pid, rounds = int(sys.argv[1]), int(sys.argv[2])
sys.path.insert(0, sys.argv[3])
from atspi_checks import application_of, elements, failures, wait_for  # noqa: E402

CHAT = "Zibo AI"


def private_dirty_kb():
    with open("/proc/%d/smaps_rollup" % pid) as rollup:
        for line in rollup:
            if line.startswith("Private_Dirty:"):
                return int(line.split()[1])
    return -1


application = wait_for(lambda: application_of(pid), "tavlo on the accessibility bus")


def strip():
    for element in elements(application):
        if element.name == "Vude" and element.getRole() == pyatspi.ROLE_TOOL_BAR:
            return element
    return None


def showing_windows():
    return [window for window in application
            if window is not None and window.getState().contains(pyatspi.STATE_SHOWING)]


def press(element):
    element.queryAction().doAction(0)


def chat_close_button():
    for window in showing_windows():
        if window.name == CHAT:
            for element in elements(window):
                if element.name == "Kapat" and element.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                    return element
    return None


buttons = wait_for(strip, "the strip")
names = [button.name for button in buttons] if buttons is not None else []
if len(names) != 6 or CHAT not in names:
    print("the strip's buttons are %s, not the six surfaces" % names, flush=True)
    sys.exit(1)
at_rest = len(showing_windows())
for round_number in range(1, rounds + 1):
    for index, name in enumerate(names):
        press(buttons[index])
        if not wait_for(lambda: len(showing_windows()) > at_rest, name + " opened"):
            sys.exit(1)
        if name == CHAT:
            close = wait_for(chat_close_button, "the chat's close button")
            if close is None:
                sys.exit(1)
            press(close)
        else:
            press(buttons[index])
        if not wait_for(lambda: len(showing_windows()) == at_rest, name + " closed"):
            sys.exit(1)
    print("round %d %d" % (round_number, private_dirty_kb()), flush=True)
print("openings %d" % len(names), flush=True)
sys.exit(1 if failures else 0)

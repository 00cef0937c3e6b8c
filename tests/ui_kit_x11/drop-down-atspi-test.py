#!/usr/bin/python3
# The drop-down lists as a screen reader meets them over the accessibility bus,
# read through pyatspi, the desktop's own AT-SPI client library: each list is
# heard by its name with its choice as its text, the kit's popup opens in the
# tree with the chosen option checked and focused, Down moves the keyboard to
# the next option, an option's action picks it, and nothing of a closed list is
# told as on screen.
#   drop-down-atspi-test.py FIXTURE
import os
import queue
import subprocess
import sys
import threading
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_checks import WAIT_SECONDS, application_of, check, elements, failures, wait_for  # noqa: E402

def named(root, name, role):
    for element in elements(root):
        if element.name == name and element.getRole() == role:
            return element
    return None


def text_of(element):
    try:
        return element.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def states(element):
    return element.getState()


def showing_names(application):
    return {element.name for element in elements(application) if states(element).contains(pyatspi.STATE_SHOWING)}


def press(element, action):
    actions = element.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check(action in names, "%s offers %s (it offers %s)" % (element.name, action, names))
    if action in names:
        actions.doAction(names.index(action))


def main():
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    fixture = subprocess.Popen([sys.argv[1]], stdout=subprocess.PIPE, text=True, env=environment)
    lines = queue.Queue()
    threading.Thread(target=lambda: [lines.put(line.strip()) for line in fixture.stdout], daemon=True).start()

    def reported(wanted):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            try:
                if lines.get(timeout=0.1) == wanted:
                    return True
            except queue.Empty:
                pass
        check(False, "the fixture reported " + wanted)
        return False

    try:
        reported("ready")
        application = wait_for(lambda: application_of(fixture.pid), "the fixture on the accessibility bus")
        field = wait_for(lambda: named(application, "Uygulama dili", pyatspi.ROLE_COMBO_BOX), "the kit's field")
        picker = wait_for(lambda: named(application, "Uygulama", pyatspi.ROLE_COMBO_BOX), "the named combo box")
        if field is None or picker is None:
            return

        # Closed: each list is heard by its name with its choice as its text; no option is told as on screen.
        check(text_of(field) == "Türkçe", "the field's text is its choice (got %r)" % text_of(field))
        check(text_of(picker) == "Toplantı", "the combo box's text is its choice (got %r)" % text_of(picker))
        check(field.childCount == 0, "a closed field has no children (got %d)" % field.childCount)
        check(picker.childCount == 0, "a closed combo box has no children (got %d)" % picker.childCount)
        shown = showing_names(application)
        for option in ("Sisteme göre", "English", "org.example.Hedef"):
            check(option not in shown, "closed option %s is not told as showing" % option)

        # Opened by its action: the popup's list is the field's child, the chosen option checked and focused.
        press(field, "Press")
        popup = wait_for(lambda: field.childCount == 1 and field[0], "the open popup as the field's child")
        if popup is None:
            return
        check(popup.getRole() == pyatspi.ROLE_LIST, "the popup is a list")
        options = [popup[i] for i in range(popup.childCount)]
        check([option.name for option in options] == ["Sisteme göre", "Türkçe", "English"],
              "the popup lists the options in order (got %s)" % [option.name for option in options])
        if len(options) != 3:
            return
        check(states(field).contains(pyatspi.STATE_EXPANDED), "the open field is told expanded")
        check(states(options[1]).contains(pyatspi.STATE_CHECKED), "the chosen option is told checked")
        check(not states(options[2]).contains(pyatspi.STATE_CHECKED), "another option is not told checked")
        wait_for(lambda: states(options[1]).contains(pyatspi.STATE_FOCUSED), "the chosen option focused")

        # Down moves the keyboard to the next option.
        pyatspi.Registry.generateKeyboardEvent(0xff54, None, pyatspi.KEY_SYM)
        wait_for(lambda: states(options[2]).contains(pyatspi.STATE_FOCUSED), "Down to focus the next option")

        # An option's action picks it, closes the popup, and the field's text follows.
        press(options[2], "Press")
        reported("chosen:en")
        wait_for(lambda: field.childCount == 0, "the popup gone from the tree once closed")
        check(text_of(field) == "English", "the field's text follows the pick (got %r)" % text_of(field))
        check(not states(field).contains(pyatspi.STATE_EXPANDED), "the closed field is not told expanded")
    finally:
        fixture.terminate()
        fixture.wait()
    if failures:
        sys.exit(1)
    print("passed", flush=True)


main()

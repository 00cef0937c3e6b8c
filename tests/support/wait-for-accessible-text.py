#!/usr/bin/python3
# Waits, as a screen reader hears it, for a text to be shown by the application of a process:
#   wait-for-accessible-text.py PID TEXT [focused|within]
# ends with status 0 as soon as an element showing on the screen, in the application of process PID, is named TEXT
# or holds it as its text (20 s at most); else it says "missing" with the names it heard and ends with status 1.
# With "focused", the element must also hold the keyboard focus: keys typed then reach it. With "within", TEXT may be
# a part of the element's name, as for a list's row that is read as several lines.
import sys
import time

import pyatspi
from atspi_checks import application_of

pid, wanted = int(sys.argv[1]), sys.argv[2]
focused = sys.argv[3:] == ["focused"]
within = sys.argv[3:] == ["within"]


def says(element):
    if element.name == wanted or (within and wanted in element.name):
        return True
    try:
        text = element.queryText()
    except NotImplementedError:
        return False
    return text.getText(0, -1) == wanted


def shown(element):
    state = element.getState()
    has_keys = not focused or state.contains(pyatspi.STATE_FOCUSED)
    if state.contains(pyatspi.STATE_SHOWING) and has_keys and says(element):
        return True
    return any(child is not None and shown(child) for child in element)


def found():
    application = application_of(pid)
    try:
        return application is not None and shown(application)
    except Exception:  # an element may go while the window changes
        return False


deadline = time.monotonic() + 20
while not found():
    if time.monotonic() > deadline:
        application = application_of(pid)
        heard = [] if application is None else [element.name for element in pyatspi.utils.findAllDescendants(application, lambda e: bool(e.name))]
        print("missing; heard: " + " | ".join(heard), flush=True)
        sys.exit(1)
    time.sleep(0.1)

#!/usr/bin/python3
# An independent look at a program over the accessibility bus, through pyatspi, the desktop's own AT-SPI client
# library: the tests of the assistant's actions on real programs ask it what the program shows after an act, not what
# the assistant answered.
#   atspi-judge.py PID
# Each line "<role>\t<name>" on standard input answers one line: the states (AT-SPI's names, space-separated) of the
# first element of that role and name, shown, in the process's windows, or "none" when there is none. An empty name
# matches every element of the role.
import sys

import pyatspi

# A loaded machine answers late; the test waits on this program's answer as long.
pyatspi.setTimeout(20000, 20000)
MAX_DEPTH = 40


def application_of(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def find(element, role, name, depth):
    if element is None or depth > MAX_DEPTH:
        return None
    try:
        states = element.getState()
        if depth > 0 and not states.contains(pyatspi.STATE_SHOWING):
            return None
        if element.getRoleName() == role and (not name or element.name == name):
            return element
        for child in element:
            found = find(child, role, name, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def states_of(element):
    return " ".join(sorted(pyatspi.stateToString(state) for state in element.getState().getStates()))


def main():
    pid = int(sys.argv[1])
    for line in sys.stdin:
        role, _, name = line.rstrip("\n").partition("\t")
        application = application_of(pid)
        found = None
        for window in application if application is not None else []:
            found = find(window, role, name, 0)
            if found is not None:
                break
        print(states_of(found) if found is not None else "none", flush=True)


main()

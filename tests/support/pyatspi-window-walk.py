#!/usr/bin/python3
# The peer of the window-reading benchmark (bench/assistant): an assistive program's walk of a
# window through pyatspi, the desktop's own AT-SPI client library, reading of
# every element below the front window of process PID its name, role, states,
# place on screen and children.
# Each line "walk" on standard input walks the window once, after dropping
# what the library remembers of the application, so that every walk asks the
# application again as a read by the assistant does; it answers with one line
#   <milliseconds> <elements> <found>
# where <found> is 1 when the line named an element, "walk <name>", and the
# walk met an element of that name, else 0.
# With --as-screen-reader it walks as a screen reader does instead: inside
# pyatspi's event loop, listening to the application's changes, and keeping
# what the library remembers between walks (the library consults its cache
# only while its event loop runs).
# It says "ready" once the application is on the accessibility bus.
import sys
import time

from gi.repository import GLib
import pyatspi

pid = int(sys.argv[1])


def application_of(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def front_window(application):
    windows = [window for window in application if window is not None]
    for window in windows:
        if window.getState().contains(pyatspi.STATE_ACTIVE):
            return window
    return windows[0] if windows else None


def walk(element, wanted, found):
    if wanted and element.name == wanted:
        found.append(element)
    element.getRole()
    element.getState()
    try:
        element.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        pass
    count = 1
    for child in element:
        if child is not None:
            count += walk(child, wanted, found)
    return count


def timed_walk(application, wanted):
    started = time.perf_counter()
    window = front_window(application)
    found = []
    elements = walk(window, wanted, found) if window is not None else 0
    print("%.3f %d %d" % ((time.perf_counter() - started) * 1000, elements, 1 if found else 0), flush=True)


def walk_request(line):
    command, _, wanted = line.strip().partition(" ")
    return wanted if command == "walk" else None


def walk_as_screen_reader(application):
    # The events a screen reader follows to keep its picture of the window true.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:children-changed", "object:property-change",
                                           "object:state-changed")

    def request(source, condition):
        line = sys.stdin.readline()
        if not line:
            pyatspi.Registry.stop()
            return False
        wanted = walk_request(line)
        if wanted is not None:
            timed_walk(application, wanted)
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, request)
    print("ready", flush=True)
    pyatspi.Registry.start()


application = None
while application is None:
    application = application_of(pid)
    if application is None:
        time.sleep(0.1)
if "--as-screen-reader" in sys.argv[2:]:
    walk_as_screen_reader(application)
    sys.exit(0)
print("ready", flush=True)
for line in sys.stdin:
    wanted = walk_request(line)
    if wanted is None:
        continue
    application.clearCache()
    timed_walk(application, wanted)

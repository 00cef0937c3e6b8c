# What the pyatspi test scripts share: checks that collect their failures, a wait of a desktop's 20 s for what a call
# did and for its reply, and the walk of an application's elements on the accessibility bus.
import time

import pyatspi

WAIT_SECONDS = 20
failures = []

# libatspi gives up on an application's reply after 800 ms once it has known the application for 15 s. A busy machine
# answers an action late though the action is done, and each check waits for what a call did: the call waits as long.
pyatspi.setTimeout(WAIT_SECONDS * 1000, WAIT_SECONDS * 1000)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, flush=True)


# What `condition` returns once it is true; None after the wait, a failure when `what` names what was waited for.
def wait_for(condition, what=None):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        try:
            found = condition()
        except Exception:  # the element may be going while the window changes
            found = None
        if found:
            return found
        time.sleep(0.05)
    if what is not None:
        check(False, "waited for " + what)
    return None


def application_of(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def elements(root):
    yield root
    for child in root:
        if child is not None:
            yield from elements(child)

#!/usr/bin/python3
# A screen reader's press on an item of a list, through pyatspi:
#   press-list-item.py PID LIST ITEM
# finds, in the application of process PID, the list named LIST and its item named ITEM, as soon as they are on the
# accessibility bus (20 s at most), and does the item's first action. It says
#   actions <the item's action names, comma-separated>
#   pressed <ITEM>
# or "missing" and ends with status 1 when the item never came.
import sys
import time

import pyatspi

pid, list_name, item_name = int(sys.argv[1]), sys.argv[2], sys.argv[3]


def application_of(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def find(element, name, role):
    if element.name == name and element.getRole() == role:
        return element
    for child in element:
        if child is not None:
            found = find(child, name, role)
            if found is not None:
                return found
    return None


def wanted_item():
    application = application_of(pid)
    listed = find(application, list_name, pyatspi.ROLE_LIST) if application is not None else None
    return find(listed, item_name, pyatspi.ROLE_LIST_ITEM) if listed is not None else None


deadline = time.monotonic() + 20
item = wanted_item()
while item is None and time.monotonic() < deadline:
    time.sleep(0.1)
    item = wanted_item()
if item is None:
    print("missing", flush=True)
    sys.exit(1)
action = item.queryAction()
print("actions " + ",".join(action.getName(i) for i in range(action.nActions)), flush=True)
action.doAction(0)
print("pressed " + item.name, flush=True)

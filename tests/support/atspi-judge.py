#!/usr/bin/python3
# An independent look at a program over the accessibility bus, through pyatspi, the desktop's own AT-SPI client
# library, and the bus itself: the tests of the assistant's actions on real programs ask it what the program shows
# after an act, not what the assistant answered.
#   atspi-judge.py PID
# Each line on standard input answers one line:
#   <role>\t<name>             the states (AT-SPI's names, space-separated) of the first element of that role and
#                              name shown in the process's windows, or "none"; an empty name matches every element
#   element <service> <path>   "<states> | <shown fraction> | <popup>": the states of that element, the fraction of
#                              its place that the lists and panes it scrolls in show (1 where it scrolls in none; 0
#                              on a page its window switches away from, or in a GTK 3 popover that is closing),
#                              and "popup" when a menu or popover of its window is open outside it, else "-";
#                              "none" when it does not answer
#   states <service> <path>    the states of that element alone, or "none"
#   popover <service> <path>   "yes" when the element lies in a GTK 3 popover (a panel its parent does not count among
#                              its children), whose check items tell no state of the setting they toggle; else "no"
#   do <role>\t<name>          performs the first action of the first such element shown: "done" or "none"
#   key <keysym>               presses and releases the key of that X keysym (hexadecimal: ff1b is Escape)
#   click <service> <path> [<x> <y>]
#                              clicks the middle of that element's place as a user does, with the pointer, its place
#                              moved by x, y (GTK 4 tells places inside its window: the window's own place on screen):
#                              "done", or "none" when it has no place on screen
#   middle <role>              "<name> <x> <y>": the name and place of what lies at the middle of the first element of
#                              that role shown, as the program tells it now, or "none"
#   text <role>\t<name>        "text " and the text of the first element of that role and name in the process's
#                              windows, shown or not (GTK 4.8 tells no "showing"), or "none"
import sys

import pyatspi
from gi.repository import Gio, GLib

# A loaded machine answers late; the test waits on this program's answer as long.
pyatspi.setTimeout(20000, 20000)
TIMEOUT_MS = 20000
MAX_DEPTH = 40
ROLE_MENU, ROLE_PANEL, ROLE_POPUP_MENU, ROLE_SCROLL_PANE, ROLE_TOGGLE_BUTTON, ROLE_VIEWPORT = 33, 39, 41, 49, 62, 68
# What a row or a part scrolls in: panes and viewports, and the item views (list, table, tree, tree table, list box)
# that scroll their rows themselves, as Qt's do, telling no scroll pane, nor that a row scrolled away is not showing.
ROLE_TABLE, ROLE_TREE_TABLE = 55, 66
CLIPPING_ROLES = {ROLE_SCROLL_PANE, ROLE_VIEWPORT, 31, ROLE_TABLE, 65, ROLE_TREE_TABLE, 98}


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


BUS = accessibility_bus()


def call(service, path, interface, method, arguments=None):
    try:
        return BUS.call_sync(service, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, TIMEOUT_MS,
                             None).unpack()
    except GLib.Error:
        return None


def states(service, path):
    answer = call(service, path, "org.a11y.atspi.Accessible", "GetState")
    if answer is None:
        return None
    words = answer[0]
    bits = set()
    for index, word in enumerate(words):
        for bit in range(32):
            if word >> bit & 1:
                bits.add(index * 32 + bit)
    return bits


def role(service, path):
    answer = call(service, path, "org.a11y.atspi.Accessible", "GetRole")
    return answer[0] if answer else None


def parent(service, path):
    answer = call(service, path, "org.freedesktop.DBus.Properties", "Get",
                  GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Parent")))
    if not answer:
        return None
    up = answer[0][1]
    return None if up in ("/org/a11y/atspi/null", "/org/a11y/atspi/accessible/root") else up


def children(service, path):
    answer = call(service, path, "org.a11y.atspi.Accessible", "GetChildren")
    return [child[1] for child in answer[0]] if answer else []


def extents(service, path):
    answer = call(service, path, "org.a11y.atspi.Component", "GetExtents", GLib.Variant("(u)", (0,)))
    return answer[0] if answer else None


def index_in_parent(service, path):
    answer = call(service, path, "org.a11y.atspi.Accessible", "GetIndexInParent")
    return answer[0] if answer else 0


def on_page_leaving(service, path):
    """Whether a container of the element is no longer among its parent's children: GTK 3's stack lists only the page
    it switches to, while the page it leaves slides out, its controls still telling they are showing. A GTK 3
    popover's parent, the control it hangs from, does not list it either: its window does."""
    current = parent(service, path)
    for _ in range(MAX_DEPTH):
        up = parent(service, current) if current is not None else None
        if up is None:
            return False
        if current not in children(service, up):
            return current not in children(service, window_of(service, path))
        current = up
    return False


def in_closing_popover(service, path):
    """Whether the element lies in a GTK 3 popover that is closing: its toggle button, which tells it is checked while
    its popover is open, no longer is, while the popover fades out still telling it is showing."""
    current = parent(service, path)
    for _ in range(MAX_DEPTH):
        if current is None:
            return False
        if role(service, current) == ROLE_PANEL and index_in_parent(service, current) < 0:
            opener = parent(service, current)
            bits = states(service, opener) if opener is not None else None
            return role(service, opener) == ROLE_TOGGLE_BUTTON and bits is not None and \
                int(pyatspi.STATE_CHECKED) not in bits
        current = parent(service, current)
    return False


def header_height(service, path, pane):
    """How much of a table's top its column headers take, which hide the rows scrolled up under them."""
    if role(service, path) not in (ROLE_TABLE, ROLE_TREE_TABLE):
        return 0
    answer = call(service, path, "org.a11y.atspi.Table", "GetColumnHeader", GLib.Variant("(i)", (0,)))
    if not answer or answer[0][1] == "/org/a11y/atspi/null":
        return 0
    header = extents(answer[0][0], answer[0][1])
    if not header or header[3] <= 0 or header[0] < -100000 or header[1] > pane[1]:
        return 0
    return max(0, header[1] + header[3] - pane[1])


def shown_fraction(service, path):
    place = extents(service, path)
    if not place or place[2] <= 0 or place[3] <= 0 or place[0] < -100000 or on_page_leaving(service, path) or \
            in_closing_popover(service, path):
        return 0.0
    left, top, right, bottom = place[0], place[1], place[0] + place[2], place[1] + place[3]
    up = parent(service, path)
    for _ in range(MAX_DEPTH):
        if up is None:
            break
        if role(service, up) in CLIPPING_ROLES:
            pane = extents(service, up)
            if pane and pane[2] > 0 and pane[0] > -100000:
                left, top = max(left, pane[0]), max(top, pane[1] + header_height(service, up, pane))
                right, bottom = min(right, pane[0] + pane[2]), min(bottom, pane[1] + pane[3])
        up = parent(service, up)
    if right <= left or bottom <= top:
        return 0.0
    return (right - left) * (bottom - top) / float(place[2] * place[3])


def window_of(service, path):
    current = path
    for _ in range(MAX_DEPTH):
        up = parent(service, current)
        if up is None:
            return current
        current = up
    return current


def shows_a_child(service, path):
    for child in children(service, path):
        bits = states(service, child)
        if bits and int(pyatspi.STATE_SHOWING) in bits:
            return True
    return False


def popup_outside(service, path):
    """Whether a menu or popover is open in the element's window (Qt hangs menus a few levels down), outside it. A GTK 3
    menu is the title or item that opens it, shown whether open or not: it is open while its items show."""
    holding = set()
    current = path
    for _ in range(MAX_DEPTH):
        holding.add(current)
        current = parent(service, current)
        if current is None:
            break
    level = [window_of(service, path)]
    for depth in range(6):
        below = []
        for each in level[:400]:
            bits = states(service, each)
            if not bits or int(pyatspi.STATE_SHOWING) not in bits:
                continue
            kind = role(service, each)
            popup = kind == ROLE_POPUP_MENU or (kind == ROLE_PANEL and index_in_parent(service, each) < 0) or \
                (kind == ROLE_MENU and shows_a_child(service, each))
            if depth > 0 and popup and each not in holding:
                return True
            below += children(service, each)
        level = below
    return False


def in_popover(service, path):
    current = parent(service, path)
    for _ in range(MAX_DEPTH):
        if current is None:
            return False
        if role(service, current) == ROLE_PANEL and index_in_parent(service, current) < 0:
            return True
        current = parent(service, current)
    return False


def state_names(bits):
    return " ".join(sorted(pyatspi.stateToString(pyatspi.StateType(bit)) for bit in bits))


def application_of(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def find(element, role_name, name, depth, shown_only=True):
    if element is None or depth > MAX_DEPTH:
        return None
    try:
        if shown_only and depth > 0 and not element.getState().contains(pyatspi.STATE_SHOWING):
            return None
        if element.getRoleName() == role_name and (not name or element.name == name):
            return element
        for child in element:
            found = find(child, role_name, name, depth + 1, shown_only)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def found_in(pid, role_name, name, shown_only=True):
    application = application_of(pid)
    for window in application if application is not None else []:
        found = find(window, role_name, name, 0, shown_only)
        if found is not None:
            return found
    return None


def answer_line(pid, line):
    if line.startswith("element "):
        _, service, path = line.split(" ", 2)
        bits = states(service, path)
        if bits is None:
            return "none"
        popup = "popup" if popup_outside(service, path) else "-"
        return "%s | %.3f | %s" % (state_names(bits), shown_fraction(service, path), popup)
    if line.startswith("popover "):
        _, service, path = line.split(" ", 2)
        return "yes" if in_popover(service, path) else "no"
    if line.startswith("states "):
        _, service, path = line.split(" ", 2)
        bits = states(service, path)
        return "none" if bits is None else state_names(bits)
    if line.startswith("do "):
        role_name, _, name = line[3:].partition("\t")
        found = found_in(pid, role_name, name)
        if found is None:
            return "none"
        found.queryAction().doAction(0)
        return "done"
    if line.startswith("middle "):
        found = found_in(pid, line[7:], "")
        if found is None:
            return "none"
        place = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        inside = found.queryComponent().getAccessibleAtPoint(place.x + place.width // 2, place.y + place.height // 2,
                                                             pyatspi.DESKTOP_COORDS)
        if inside is None:
            return "none"
        at = inside.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return "%s %d %d" % (inside.name, at.x, at.y)
    if line.startswith("text "):
        role_name, _, name = line[5:].partition("\t")
        found = found_in(pid, role_name, name, shown_only=False)
        return "none" if found is None else "text " + found.queryText().getText(0, -1).replace("\n", " ")
    if line.startswith("click "):
        words = line.split(" ")
        service, path = words[1], words[2]
        left, top = (int(words[3]), int(words[4])) if len(words) == 5 else (0, 0)
        place = extents(service, path)
        if not place or place[2] <= 0 or place[3] <= 0:
            return "none"
        pyatspi.Registry.generateMouseEvent(left + place[0] + place[2] // 2, top + place[1] + place[3] // 2, "b1c")
        return "done"
    if line.startswith("key "):
        pyatspi.Registry.generateKeyboardEvent(int(line[4:], 16), None, pyatspi.KEY_SYM)
        return "done"
    role_name, _, name = line.partition("\t")
    found = found_in(pid, role_name, name)
    return state_names(int(state) for state in found.getState().getStates()) if found is not None else "none"


def main():
    pid = int(sys.argv[1])
    for line in sys.stdin:
        try:
            print(answer_line(pid, line.rstrip("\n")), flush=True)
        except Exception as error:  # an element gone between two calls: told, and the next line answered
            print("none " + str(error).replace("\n", " "), flush=True)


main()

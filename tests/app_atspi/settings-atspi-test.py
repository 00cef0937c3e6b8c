#!/usr/bin/python3
# The settings of the real program as a screen reader drives them: each switch of the pages pressed through its
# accessible action, the city set with SetTextContents and the strip's size with SetCurrentValue. Every control must
# store what it then shows: the switch's new state is the stored value that changed, and the city and size are stored.
# The notifications page's switches of other programs appear for the programs the run installs itself (a mail program
# and a chat program, in its own applications folder; the wrapper keeps the machine's out of sight): each shows on
# once pressed and stores the program's source, and off again once pressed again.
# It prints the table of control, action, stored and shown.
#   settings-atspi-test.py TAVLO
import json
import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_checks import application_of, check, elements, failures, wait_for  # noqa: E402

home = tempfile.mkdtemp(prefix="tavlo-settings-")
preferences_path = os.path.join(home, ".config", "tavlo", "preferences.json")
os.makedirs(os.path.dirname(preferences_path))
os.makedirs(os.path.join(home, "data"))
os.makedirs(os.path.join(home, "run"), mode=0o700)
with open(preferences_path, "w") as preferences:
    json.dump({"mokuAccountOnboardingCompleted": {"type": "bool", "value": True}}, preferences)
# The programs installed for the run, by their switch's name: desktop entry, name, the source's stored id.
INSTALLED = {"E-posta": ("org.gnome.Geary.desktop", "Geary", "mail"),
             "Telegram": ("org.telegram.desktop.desktop", "Telegram Desktop", "telegram")}
applications = os.path.join(home, ".local", "share", "applications")
os.makedirs(applications)
for entry, name, _ in INSTALLED.values():
    with open(os.path.join(applications, entry), "w") as desktop_entry:
        desktop_entry.write("[Desktop Entry]\nType=Application\nName=%s\nExec=true\n" % name)
SOURCES_KEY = "appCapabilities.enabled"
environment = dict(os.environ, HOME=home, TAVLO_DATA_DIR=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=os.path.join(home, "run"),
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
tavlo = subprocess.Popen([sys.argv[1]], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stored():
    try:
        with open(preferences_path) as preferences:
            return {key: value.get("value") if isinstance(value, dict) else value
                    for key, value in json.load(preferences).items()}
    except (OSError, ValueError):  # between the program's write and its rename
        return None


def changed(before):
    after = stored()
    if after is None:
        return None
    return {key: after.get(key) for key in set(before) | set(after) if before.get(key) != after.get(key)}


def application():
    return application_of(tavlo.pid)


def showing(root, role, name=None):
    return [element for element in elements(root) if element.getRole() == role and
            (name is None or element.name == name) and element.getState().contains(pyatspi.STATE_SHOWING)]


# A screen reader's action on a control: its Toggle where it has one, else its Press; the name of the one done.
def press(element):
    action = element.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    done = "Toggle" if "Toggle" in names else "Press"
    action.doAction(names.index(done))
    return done


def is_checked(element):
    return element.getState().contains(pyatspi.STATE_CHECKED)


rows = []


def row(control, action, what_stored, shown):
    rows.append((control, action, what_stored, shown))


# A program's switch: its row is made anew at each change, so the switch shown after a press is found again by its
# name. Pressed twice, it shows on, then off, and the program's source is stored as chosen, then no more.
def press_application_switches(window, page):
    for name, (_, _, source) in INSTALLED.items():
        for _ in range(2):
            boxes = wait_for(lambda: showing(window, pyatspi.ROLE_CHECK_BOX, name))
            check(boxes, "%s › %s: the installed program has a switch" % (page, name))
            if not boxes:
                break
            was = is_checked(boxes[0])
            before = stored()
            action = press(boxes[0])
            turned = wait_for(lambda: [box for box in showing(window, pyatspi.ROLE_CHECK_BOX, name)
                                       if is_checked(box) != was])
            shown = not was if turned else was
            difference = wait_for(lambda: changed(before))
            row(page + " › " + name, action, difference, shown)
            check(turned, "%s › %s still shows %s once pressed" % (page, name, was))
            check(difference is not None and (source in (difference.get(SOURCES_KEY) or [])) == shown,
                  "%s › %s shows %s but stored %s" % (page, name, shown, difference))


def open_settings():
    strip_settings = wait_for(lambda: showing(application(), pyatspi.ROLE_PUSH_BUTTON, "Ayarlar")[0])
    check(strip_settings is not None, "the strip's settings button is on the accessibility bus")
    press(strip_settings)
    settings = wait_for(lambda: [w for w in application() if w.name.endswith("Ayarlar")][0])
    check(settings is not None, "the settings window opened")
    return settings


def open_page(settings, name):
    press(showing(settings, pyatspi.ROLE_PUSH_BUTTON, name)[0])
    return wait_for(lambda: showing(settings, pyatspi.ROLE_LABEL, name)[-1])


def open_notifications(settings):
    open_page(settings, "Bildirimler")
    for group in ("Uygulamalar", "Bilgisayarın durumu", "Günlük özetler"):
        press(showing(settings, pyatspi.ROLE_PUSH_BUTTON, group)[0])


def stop():
    tavlo.terminate()
    tavlo.wait()


def press_switches(window, page, left_out=()):
    for name in [box.name for box in showing(window, pyatspi.ROLE_CHECK_BOX)]:
        boxes = showing(window, pyatspi.ROLE_CHECK_BOX, name)
        if name in left_out or not boxes or not boxes[0].getState().contains(pyatspi.STATE_ENABLED):
            continue
        box = boxes[0]
        was = is_checked(box)
        before = stored()
        action = press(box)
        difference = wait_for(lambda: is_checked(box) != was and changed(before))
        shown = is_checked(box)
        row(page + " › " + name, action, difference, shown)
        check(difference is not None and list(difference.values()) == [shown],
              "%s › %s shows %s but stored %s" % (page, name, shown, difference))


try:
    window = open_settings()
    open_page(window, "Zibo Vude")
    size = wait_for(lambda: showing(window, pyatspi.ROLE_SLIDER, "Vude boyutu")[0])
    before = stored()
    value = size.queryValue()
    value.currentValue = value.currentValue + 10
    difference = wait_for(lambda: changed(before))
    row("Zibo Vude › Vude boyutu", "SetCurrentValue", difference, value.currentValue)
    check(difference is not None and "mokuVude.scale" in difference, "the strip's size stored %s" % difference)
    # Hiding the system's dock needs one on the desktop: here the switch stays off and says why.
    press_switches(window, "Zibo Vude", left_out=("Sistem Vude’sini gizle",))

    open_page(window, "Zibo AI")
    press_switches(window, "Zibo AI")

    open_page(window, "Widget’lar")
    city = wait_for(lambda: showing(window, pyatspi.ROLE_TEXT, "Şehir")[0])
    before = stored()
    city.queryEditableText().setTextContents("Ankara")
    difference = wait_for(lambda: changed(before))
    row("Widget’lar › Şehir", "SetTextContents", difference, city.queryText().getText(0, -1))
    check(difference is not None and "Ankara" in json.dumps(difference, ensure_ascii=False),
          "the city stored %s" % difference)
    press_switches(window, "Widget’lar")

    open_notifications(window)
    press_switches(window, "Bildirimler", left_out=tuple(INSTALLED))
    press_application_switches(window, "Bildirimler")
finally:
    stop()


print("| control | action | stored | shown |")
for control, action, what_stored, shown in rows:
    print("| %s | %s | %s | %s |" % (control, action, json.dumps(what_stored, ensure_ascii=False), shown))
check(len(rows) >= 15, "the run came to %d controls" % len(rows))
# The program has ended: its home goes with the run.
shutil.rmtree(home)
sys.exit(1 if failures else 0)

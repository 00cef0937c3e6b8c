#!/usr/bin/python3
# Sends one notification as a GApplication does, then exits:
#   send-notification.py APPLICATION_ID NOTIFICATION_ID TITLE BODY PRIORITY [stay]
# GLib chooses the road: the desktop portal with GTK_USE_PORTAL=1 or inside a
# sandbox, else org.gtk.Notifications while something owns that name.
# With "stay" it runs on until its input ends, as an application does: the
# portal learns which application called only while the caller is connected.
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402

application_id, notification_id, title, body, priority = sys.argv[1:6]
application = Gio.Application(application_id=application_id, flags=Gio.ApplicationFlags.NON_UNIQUE)
application.register(None)
notification = Gio.Notification.new(title)
notification.set_body(body)
notification.set_priority(getattr(Gio.NotificationPriority, priority.upper()))
application.send_notification(notification_id, notification)
application.get_dbus_connection().flush_sync(None)
if sys.argv[6:] == ["stay"]:
    sys.stdin.read()

#!/usr/bin/python3
# A GTK window of another toolkit for the desktop tests: a label "Ad", a text
# field, a check box "Hatırla", the buttons "Kaydet", "Vazgeç" and "Sil" (that
# one disabled) and a label "Durum: hazır". It reports on standard output, one line each:
#   ready <X window id>         once the window is shown
#   text <UTF-8 hex>            the field's text after every change
#   activate                    Return (or Enter) pressed in the field
#   clicked <label>             a button was clicked
#   toggled <label>             the check box was toggled
#   edited <Salt|Odaksız> <UTF-8 hex>  with "fields": the text of "Salt okunur" or "Odaksız" after every change
#   focus <entry|button label|field name>  the keyboard focus moved
#   changed <command>           a command on standard input took effect and the window was drawn since
#   palette <X window id>       once the palette is shown
# Commands on standard input, one a line: "add" (a button "Ek" after the others, in the grid of the "many"
# buttons when there is one: in a row it does not fill, the window keeps its size; each further one "Ek 2",
# "Ek 3"...), "rename" (the label
# "Durum: hazır" becomes "Bitti"), "disable" (the button "Kaydet" is disabled), "hide" (the button "Vazgeç" is
# hidden), "enable" and "show" (they are back), "modal" (a modal dialog "Onay" of the program comes up), "cover"
# (a window of the program covers the screen), "uncover" (the dialog or that window goes), "close" (the window is
# hidden), "reopen" (it is shown again), "popover" (a popover with the button "Popover düğmesi" opens over the middle
# of "Kaydet", inside the same window on GTK 3, told once it is drawn), "popdown" (the popovers close); with
# "list" "rename-item" (the row "Öğe bir" becomes
# "Öğe iki", and back again the next time), with "pages" "tab" (the notebook shows its page "B" and the stack its
# page "D"; the next time "A" and "C" again).
# Arguments: GTK_MAJOR (3 or 4) PROGRAM_CLASS TITLE [table] [palette] [list] [pages] [fields] [many N]
# With "table" it also holds a tree view with the columns "Ad" and "Şehir" and
# the rows "Ayşe" · "Ankara" and "Mehmet" · "İzmir"; with "many N", N more
# buttons "B0", "B1"... in rows of 20; with "palette", a second window "Palet" of the buttons "Kalem" and
# "Silgi" is shown in front of the first once that is shown. With "list", a list of the rows "Öğe bir" and
# "Öğe üç", each a label in its row, which reports "clicked <label>" when activated; with "pages", a notebook of
# the pages "A" and "B" (the buttons "A düğmesi" and "B düğmesi"; with "boxed" too, each in a box under a label,
# "İçerik A" or "İçerik B") and a stack of the pages "C" and "D" (the buttons "C düğmesi" and "D düğmesi"), showing
# "A" and "C". With "fields", a read-only text field "Salt okunur"
# holding "sabit" and a text field "Odaksız" that takes no keyboard focus. With "label", the window holds the
# label "Yalnız etiket" alone, in place of all the rest. With "overlay", the window's content lies in an overlay, and
# the command "overlay" lays a button "Örtü" of the same window over the middle of "Kaydet" ("uncover" takes it
# away). With "container", a disabled box holds the button "İçerdeki" (insensitive through its box alone).
import os
import sys

# GTK 4's GL renderer takes seconds to start on a software-rendered X server.
os.environ.setdefault("GSK_RENDERER", "cairo")

import gi  # noqa: E402

gtk_major = sys.argv[1]
program_class = sys.argv[2]
title = sys.argv[3]
options = sys.argv[4:]
with_table = "table" in options
with_palette = "palette" in options
with_list = "list" in options
with_pages = "pages" in options
with_fields = "fields" in options
label_only = "label" in options
with_overlay = "overlay" in options
with_container = "container" in options
boxed_pages = "boxed" in options
many = int(options[options.index("many") + 1]) if "many" in options else 0
gi.require_version("Gtk", gtk_major + ".0")
gi.require_version("Gdk", gtk_major + ".0")
gi.require_version("GdkX11", gtk_major + ".0")
from gi.repository import GLib, GObject  # noqa: E402

# The window class (WM_CLASS) comes from the program name, read when GTK starts.
GLib.set_prgname(program_class)
from gi.repository import Gdk, GdkX11, Gtk  # noqa: E402

if gtk_major == "3":
    Gdk.set_program_class(program_class)


def say(line):
    print(line, flush=True)


def build(window):
    window.set_title(title)
    window.set_default_size(360, 300)
    if label_only:
        label = Gtk.Label(label="Yalnız etiket")
        window.set_child(label) if gtk_major == "4" else window.add(label)
        return label
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=12)
    add = box.append if gtk_major == "4" else lambda w: box.pack_start(w, False, False, 0)
    add(Gtk.Label(label="Ad"))
    entry = Gtk.Entry()
    entry.connect("changed", lambda e: say("text " + e.get_text().encode().hex()))
    entry.connect("activate", lambda e: say("activate"))
    add(entry)
    check = Gtk.CheckButton(label="Hatırla")
    check.connect("toggled", lambda b: say("toggled Hatırla"))
    add(check)
    buttons = [entry]
    for label in ("Kaydet", "Vazgeç", "Sil"):
        button = Gtk.Button(label=label)
        button.connect("clicked", lambda b, label=label: say("clicked " + label))
        button.set_sensitive(label != "Sil")
        add(button)
        buttons.append(button)
        if label == "Kaydet":
            save = button
        if label == "Vazgeç":
            cancel = button
    status = Gtk.Label(label="Durum: hazır")
    add(status)
    if with_fields:
        for field in fields():
            add(field)
            buttons.append(field)
    if with_table:
        add(table())
    if with_list:
        rows = item_list()
        add(rows)
        first = rows.get_row_at_index(0).label
        changes["rename-item"] = lambda: first.set_label("Öğe iki" if first.get_label() == "Öğe bir" else "Öğe bir")
    if with_pages:
        notebook, stack = pages()
        add(notebook)
        add(stack)

        def show_others():
            notebook.set_current_page(1 - notebook.get_current_page())
            stack.set_visible_child_name("C" if stack.get_visible_child_name() == "D" else "D")

        changes["tab"] = show_others
    grid = button_grid() if many else None
    if grid:
        add(grid)
    if with_container:
        add(disabled_container())

    added = []

    def add_new():
        label = "Ek" if not added else "Ek %d" % (len(added) + 1)
        added.append(label)
        if grid is not None:
            add_to_grid(grid, many + len(added) - 1, label)
            return
        button = Gtk.Button(label=label)
        add(button)
        button.show()

    changes["add"] = add_new
    changes["rename"] = lambda: status.set_label("Bitti")
    changes["disable"] = lambda: save.set_sensitive(False)
    changes["hide"] = lambda: cancel.hide()
    changes["enable"] = lambda: save.set_sensitive(True)
    changes["show"] = lambda: cancel.show()
    changes["modal"] = lambda: show_modal(window)
    changes["cover"] = lambda: show_cover(window)
    changes["uncover"] = take_away_covers
    changes["close"] = lambda: window.hide()
    changes["reopen"] = lambda: window.present()
    changes["popover"] = lambda: popover_over(save)
    changes["popdown"] = pop_down
    content = box
    if with_overlay:
        content = Gtk.Overlay()
        content.set_child(box) if gtk_major == "4" else content.add(box)
        changes["overlay"] = lambda: overlay_over(content, save)
        changes["uncover"] = take_away_covers
    if gtk_major == "4":
        window.set_child(content)
        window.connect("notify::focus-widget", lambda w, _: report_focus(w.get_focus(), buttons))
    else:
        window.add(content)
        window.connect("set-focus", lambda w, widget: report_focus(widget, buttons))
    return entry


changes = {}
popovers = []


# A popover whose button "Popover düğmesi" lies over the middle of `covered`: its arrow points at the top edge.
def popover_over(covered):
    popover = Gtk.Popover()
    popover.set_position(Gtk.PositionType.BOTTOM)
    button = Gtk.Button(label="Popover düğmesi")
    button.connect("clicked", lambda b: say("clicked Popover düğmesi"))
    if gtk_major == "4":
        popover.set_child(button)
        popover.set_parent(covered)
        popover.set_autohide(False)
    else:
        popover.add(button)
        popover.set_relative_to(covered)
        popover.set_modal(False)
        button.show()
    width = covered.get_allocated_width()
    area = Gdk.Rectangle()
    area.x, area.y, area.width, area.height = width // 2, 0, 1, 1
    popover.set_pointing_to(area)
    popover.popup()
    popovers.append(popover)
    return popover


# A button of the window itself laid over the middle of `covered`, as an in-window panel is.
def overlay_over(overlay, covered):
    if gtk_major == "4":
        found, bounds = covered.compute_bounds(overlay)
        middle = bounds.get_y() + bounds.get_height() / 2
    else:
        middle = covered.translate_coordinates(overlay, 0, covered.get_allocated_height() // 2)[1]
    button = clicked_button("Örtü")
    button.set_size_request(120, 40)
    button.set_halign(Gtk.Align.CENTER)
    button.set_valign(Gtk.Align.START)
    button.set_margin_top(int(middle) - 20)
    overlay.add_overlay(button)
    button.show()
    covers.append(button)


def disabled_container():
    container = Gtk.Box()
    container.set_sensitive(False)
    inside = clicked_button("İçerdeki")
    container.append(inside) if gtk_major == "4" else container.pack_start(inside, True, True, 0)
    return container


def pop_down():
    for popover in popovers:
        popover.popdown()


# Reports a change once the window has been drawn with it and GTK is idle again, so that the places it reports
# are those of the new layout.
def follow_commands(window):
    def request(source, condition):
        line = sys.stdin.readline()
        if not line:
            return False
        command = line.strip()
        if command in changes:
            # A change that brings up a window of its own is told once that window is drawn.
            shown = changes[command]() or window

            def told():
                say("changed " + command)
                return False

            def drawn(*_):
                GLib.idle_add(told, priority=GLib.PRIORITY_LOW)
                return False

            if shown.get_visible():
                shown.add_tick_callback(drawn)
                shown.queue_draw()
            else:
                # A hidden window draws nothing.
                GLib.idle_add(told, priority=GLib.PRIORITY_LOW)
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, request)


def table():
    people = Gtk.ListStore(str, str)
    for row in (["Ayşe", "Ankara"], ["Mehmet", "İzmir"]):
        people.append(row)
    view = Gtk.TreeView(model=people)
    for column, heading in enumerate(("Ad", "Şehir")):
        view.append_column(Gtk.TreeViewColumn(heading, Gtk.CellRendererText(), text=column))
    return view


def item_list():
    rows = Gtk.ListBox()
    for text in ("Öğe bir", "Öğe üç"):
        row = Gtk.ListBoxRow()
        row.label = Gtk.Label(label=text)
        if gtk_major == "4":
            row.set_child(row.label)
        else:
            row.add(row.label)
        rows.append(row) if gtk_major == "4" else rows.add(row)
    rows.connect("row-activated", lambda _, row: say("clicked " + row.label.get_label()))
    return rows


def report_edit(field):
    say("edited %s %s" % (field.field_name.split()[0], field.get_text().encode().hex()))


def named(widget, name):
    if gtk_major == "4":
        label = GObject.Value(GObject.TYPE_STRING, name)
        widget.update_property([Gtk.AccessibleProperty.LABEL], [label])
    else:
        widget.get_accessible().set_name(name)
    widget.field_name = name
    return widget


# Fields that take no typing: one that can be read but not edited, one that keyboard focus never reaches.
def fields():
    read_only = named(Gtk.Entry(), "Salt okunur")
    read_only.set_text("sabit")
    read_only.set_editable(False)
    unfocused = named(Gtk.Entry(), "Odaksız")
    unfocused.set_can_focus(False)
    for field in (read_only, unfocused):
        field.connect("changed", lambda e: report_edit(e))
    return read_only, unfocused


def clicked_button(label):
    button = Gtk.Button(label=label)
    button.connect("clicked", lambda b: say("clicked " + label))
    return button


def pages():
    notebook = Gtk.Notebook()
    for name in ("A", "B"):
        page = clicked_button(name + " düğmesi")
        if boxed_pages:
            button = page
            page = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
            for part in (Gtk.Label(label="İçerik " + name), button):
                page.append(part) if gtk_major == "4" else page.pack_start(part, False, False, 0)
        notebook.append_page(page, Gtk.Label(label=name))
    stack = Gtk.Stack()
    for name in ("C", "D"):
        stack.add_titled(clicked_button(name + " düğmesi"), name, name)
    return notebook, stack


# A window of the program over the whole screen, the program's window included.
def show_cover(window):
    cover = Gtk.Window(title="Örtü")
    cover.set_transient_for(window)
    if gtk_major == "4":
        cover.set_child(Gtk.Label(label="Örtü"))
        cover.fullscreen()
        cover.present()
    else:
        cover.add(Gtk.Label(label="Örtü"))
        cover.fullscreen()
        cover.show_all()
    covers.append(cover)
    return cover


def take_away_covers():
    while covers:
        cover = covers.pop()
        if gtk_major == "4" and not isinstance(cover, Gtk.Window):
            cover.get_parent().remove_overlay(cover)
        else:
            cover.destroy()


covers = []


# A modal dialog of the program, small, so that it leaves most of the window in view.
def show_modal(window):
    dialog = Gtk.Window(title="Onay")
    dialog.set_modal(True)
    dialog.set_transient_for(window)
    dialog.set_default_size(120, 40)
    if gtk_major == "4":
        dialog.set_child(Gtk.Label(label="Emin misin?"))
        dialog.present()
    else:
        dialog.add(Gtk.Label(label="Emin misin?"))
        dialog.show_all()
    covers.append(dialog)
    return dialog


def button_grid():
    grid = Gtk.Grid()
    for i in range(many):
        add_to_grid(grid, i, "B%d" % i)
    return grid


def add_to_grid(grid, index, label):
    button = Gtk.Button(label=label)
    button.set_size_request(52, 22)
    grid.attach(button, index % 20, index // 20, 1, 1)
    button.show()


def report_focus(widget, buttons):
    for candidate in buttons:
        # GTK 4 focuses the field's inner text widget.
        if widget is not None and (widget is candidate or widget.is_ancestor(candidate)):
            field = getattr(candidate, "field_name", "entry")
            say("focus " + (field if isinstance(candidate, Gtk.Entry) else candidate.get_label()))
            return


def xid(window):
    if gtk_major == "4":
        return GdkX11.X11Surface.get_xid(window.get_surface())
    return window.get_window().get_xid()


def announce(window):
    say("ready %d" % xid(window))
    if with_palette:
        show_palette()
    return False


def show_palette():
    palette = Gtk.Window()
    # Not a transient of the first: the window manager places it beside that one rather than over it.
    palette.set_title("Palet")
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=6)
    for label in ("Kalem", "Silgi"):
        if gtk_major == "4":
            box.append(Gtk.Button(label=label))
        else:
            box.pack_start(Gtk.Button(label=label), False, False, 0)
    if gtk_major == "4":
        palette.set_child(box)
    else:
        palette.add(box)

    def told():
        say("palette %d" % xid(palette))
        return False

    def drawn(*_):
        GLib.idle_add(told, priority=GLib.PRIORITY_LOW)
        return False

    palette.add_tick_callback(drawn)
    if gtk_major == "4":
        palette.present()
    else:
        palette.show_all()
        palette.present()
    # Kept alive with the program.
    palettes.append(palette)


palettes = []


# Ready once the window's first frame has begun and GTK has nothing left to do before idling: the tree view sizes
# its rows in idle steps of its own, and a row not yet sized has no place, so on a busy machine a fixed wait could
# announce a window whose second row was not on it yet.
def announce_when_drawn(window):
    def drawn(*_):
        GLib.idle_add(announce, window, priority=GLib.PRIORITY_LOW)
        return False

    window.add_tick_callback(drawn)


if gtk_major == "4":
    def activate(application):
        window = Gtk.ApplicationWindow(application=application)
        entry = build(window)
        announce_when_drawn(window)
        follow_commands(window)
        window.present()
        entry.grab_focus()

    application = Gtk.Application(application_id="org.tavlo.GtkFixture" + gtk_major)
    application.connect("activate", activate)
    application.run([sys.argv[0]])
else:
    window = Gtk.Window()
    window.connect("destroy", Gtk.main_quit)
    entry = build(window)
    announce_when_drawn(window)
    follow_commands(window)
    window.show_all()
    entry.grab_focus()
    Gtk.main()

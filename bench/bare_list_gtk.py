#!/usr/bin/python3
# The same floor in GTK 3, whose accessibility Orca knows best: a button,
# then one list of the 365 days, on the day given.
#
#   bare_list_gtk.py STRING_TABLE [DAY]
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

days = []
with open(sys.argv[1], encoding="utf-8") as table:
    for line in table:
        number, _, text = line.rstrip("\n").partition("\t")
        if number.isdigit() and 101 <= int(number) <= 465:
            days.append(text)

window = Gtk.Window(title="Form1")
window.connect("destroy", Gtk.main_quit)
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
window.add(box)
button = Gtk.Button(label="Orologio 24 ore")
box.pack_start(button, False, False, 0)
listbox = Gtk.ListBox()
listbox.get_accessible().set_name("Giorni dell'anno")
for day in days:
    listbox.add(Gtk.Label(label=day, xalign=0))
scrolled = Gtk.ScrolledWindow()
scrolled.add(listbox)
box.pack_start(scrolled, True, True, 0)
day = int(sys.argv[2]) if len(sys.argv) > 2 else 1
# Tab into the list lands on its current row.
listbox.set_focus_child(listbox.get_row_at_index(day - 1))
window.maximize()
window.show_all()
button.grab_focus()
Gtk.main()

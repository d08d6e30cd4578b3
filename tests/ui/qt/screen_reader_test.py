#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The window as a screen reader meets it, from another process, over the
# accessibility bus: a real AT-SPI client (pyatspi) reads the buttons and the
# rows area, presses the load button, types a path in the open dialog as a user
# does, and follows the focus back to the rows. Run under a window manager and
# an accessibility bus (with_openbox.sh, with_atspi.sh).
# Usage: screen_reader_test.py ELEVES-PROGRAM

import os
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import pyatspi
from gi.repository import GLib

PROGRAM = None
# pyatspi still calls the older names of libatspi's functions.
warnings.filterwarnings("ignore", message=r"Atspi\..* is deprecated", category=DeprecationWarning)

EXPORT = b"U1;101;6A;Eleve;Zo\xe9;L\xe9vy;;;0751;zoe.levy;AB12;2024;\r\n"
ROWS = "101,6A,Lévy,Zoé,zoe.levy,AB12,\n1,TEST,TAVIRO,NALU,,,\n2,TEST,GRELK,BOVI,,,\n"
TITLE = 'Transformation export csv ENT vers import "Talvoro" '
LOAD = "Charger Fichier csv"
SAVE = 'Sauver fichier "élèves"'
ROWS_AREA = "Lignes du fichier élèves"
DEADLINE_SECONDS = 60


def wait_until(condition, what):
    """Runs the event loop, where the bus's events arrive, until `condition`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + DEADLINE_SECONDS
    # Wakes the loop now and then, so that the deadline is seen.
    tick = GLib.timeout_add(50, lambda: True)
    try:
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError("waited in vain for " + what)
            context.iteration(True)
    finally:
        GLib.source_remove(tick)


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def has_state(accessible, state):
    # As it is now, not as the client last heard it.
    accessible.clear_cache()
    return accessible.getState().contains(state)


class ScreenReader(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.focused = []
        self.inserted = []
        pyatspi.Registry.registerEventListener(self.tell_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.tell_insertion, "object:text-changed:insert")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, self.tell_focus, "object:state-changed:focused")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, self.tell_insertion, "object:text-changed:insert")
        self.program = subprocess.Popen([PROGRAM], cwd=self.folder.name)
        self.addCleanup(self.end_program)
        wait_until(self.find_program, "the program on the accessibility bus")
        wait_until(self.find_window, "the program's window")
        wait_until(lambda: has_state(self.main, pyatspi.STATE_ACTIVE), "the window to be active")

    def end_program(self):
        self.program.terminate()
        self.program.wait(timeout=DEADLINE_SECONDS)

    def tell_focus(self, event):
        if event.detail1:
            self.focused.append(event.source)

    def tell_insertion(self, event):
        self.inserted.append(event.source)

    def find_program(self):
        self.assertIsNone(self.program.poll(), "the program ended")
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == self.program.pid:
                self.application = application
                return True
        return False

    def find_window(self):
        """The program's window, before any dialog: objects of a dialog that
        closed may be gone when asked."""
        for window in self.application:
            if window is not None and window.name == TITLE:
                self.main = window
                return True
        return False

    def named(self, role, name):
        """The control of the window (not of a dialog) with that role and name."""
        found = [each for each in descendants(self.main) if each.getRole() == role and each.name == name]
        self.assertEqual(len(found), 1, f"one {role} named {name!r}")
        return found[0]

    def rows_area(self):
        return self.named(pyatspi.ROLE_TEXT, ROWS_AREA)

    def dialog_field(self):
        """The focused text field of a dialog over the window, if any."""
        try:
            if not self.focused or self.focused[-1].getRole() != pyatspi.ROLE_TEXT:
                return None
            window = self.focused[-1]
            while window is not None and window.parent is not None and window.parent.getRole() != pyatspi.ROLE_APPLICATION:
                window = window.parent
            return self.focused[-1] if window is not None and window.name != TITLE else None
        except GLib.GError:
            # What took the focus last went before it was asked about (a
            # dialog's control while the dialog builds itself): none yet.
            return None

    def test_the_buttons_are_named_push_buttons_that_a_screen_reader_can_press(self):
        load = self.named(pyatspi.ROLE_PUSH_BUTTON, LOAD)
        action = load.queryAction()
        self.assertEqual([action.getName(index) for index in range(action.nActions)], ["Press"])
        self.assertTrue(has_state(load, pyatspi.STATE_SENSITIVE))
        self.assertFalse(has_state(load, pyatspi.STATE_FOCUSABLE), "the buttons never take the focus")
        save = self.named(pyatspi.ROLE_PUSH_BUTTON, SAVE)
        self.assertFalse(has_state(save, pyatspi.STATE_SENSITIVE), "nothing to save before a load")

    def test_a_load_from_the_open_dialog_shows_the_rows_and_gives_the_focus_back_to_them(self):
        with open(os.path.join(self.folder.name, "export.csv"), "wb") as export:
            export.write(EXPORT)
        rows = self.rows_area()
        save = self.named(pyatspi.ROLE_PUSH_BUTTON, SAVE)
        wait_until(lambda: has_state(rows, pyatspi.STATE_FOCUSED), "the rows area's focus at the start")

        self.named(pyatspi.ROLE_PUSH_BUTTON, LOAD).queryAction().doAction(0)
        wait_until(lambda: self.dialog_field() is not None, "the open dialog's name field to have the focus")
        self.focused.clear()
        pyatspi.Registry.generateKeyboardEvent(0, os.path.join(self.folder.name, "export.csv"), pyatspi.KEY_STRING)
        pyatspi.Registry.generateKeyboardEvent(0xFF0D, None, pyatspi.KEY_SYM)  # Return

        wait_until(lambda: rows in self.focused, "the focus told back on the rows area")
        wait_until(lambda: has_state(self.main, pyatspi.STATE_ACTIVE), "the window active again")
        wait_until(lambda: has_state(rows, pyatspi.STATE_FOCUSED), "the rows area focused again")
        text = rows.queryText()
        self.assertEqual(text.getText(0, -1), ROWS)
        self.assertTrue(has_state(save, pyatspi.STATE_SENSITIVE))

        # What is typed next goes into the rows, and is told.
        self.inserted.clear()
        pyatspi.Registry.generateKeyboardEvent(0, "x", pyatspi.KEY_STRING)
        wait_until(lambda: rows in self.inserted, "the typed key told as inserted in the rows")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# What the tests that meet the program over the accessibility bus share: the
# program started as a desktop starts it and found on the bus, the window's
# controls, waiting for what the bus tells, and the file dialogs worked as a
# user works them.

import os
import subprocess
import time
import warnings

import pyatspi
from gi.repository import GLib

EXPORT = b"U1;101;6A;Eleve;Zo\xe9;L\xe9vy;;;0751;zoe.levy;AB12;2024;\r\n"
ROWS = "101,6A,Lévy,Zoé,zoe.levy,AB12,\n1,TEST,TAVIRO,NALU,,,\n2,TEST,GRELK,BOVI,,,\n"
STUDENT_FILE = b"101,6A,L\xe9vy,Zo\xe9,zoe.levy,AB12,\r\n1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n"
TITLE = 'Transformation export csv ENT vers import "Talvoro" '
LOAD = "Charger Fichier csv"
SAVE = 'Sauver fichier "élèves"'
ROWS_AREA = "Lignes du fichier élèves"
DEADLINE_SECONDS = 60
RETURN_KEY = 0xFF0D


def quiet_old_names():
    # pyatspi still calls the older names of libatspi's functions.
    warnings.filterwarnings("ignore", message=r"Atspi\..* is deprecated", category=DeprecationWarning)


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


def read_bytes(path):
    try:
        with open(path, "rb") as read:
            return read.read()
    except FileNotFoundError:
        return None


class Program:
    """The program, started in `folder` with `environment`, as a desktop starts
    it, and its window as the accessibility bus gives it."""

    def __init__(self, path, folder, environment):
        self.folder = folder
        self.focused = []
        pyatspi.Registry.registerEventListener(self._tell_focus, "object:state-changed:focused")
        self.process = subprocess.Popen([path], cwd=folder, env=environment)
        wait_until(self._found, "the program's window on the accessibility bus")
        wait_until(lambda: has_state(self.main, pyatspi.STATE_ACTIVE), "the window to be active")

    def end(self):
        pyatspi.Registry.deregisterEventListener(self._tell_focus, "object:state-changed:focused")
        self.process.terminate()
        self.process.wait(timeout=DEADLINE_SECONDS)

    def _tell_focus(self, event):
        if event.detail1:
            self.focused.append(event.source)

    def applications(self):
        found = []
        for application in pyatspi.Registry.getDesktop(0):
            try:
                if application is not None and application.get_process_id() == self.process.pid:
                    found.append(application)
            except GLib.GError:
                # An application that left while asked.
                pass
        return found

    def _found(self):
        """The program's window, before any dialog: objects of a dialog that
        closed may be gone when asked."""
        if self.process.poll() is not None:
            raise AssertionError("the program ended")
        for application in self.applications():
            for window in application:
                if window is not None and window.name == TITLE:
                    self.application = application
                    self.main = window
                    return True
        return False

    def named(self, role, name):
        """The control of the window (not of a dialog) with that role and name."""
        found = [each for each in descendants(self.main) if each.getRole() == role and each.name == name]
        if len(found) != 1:
            raise AssertionError(f"{len(found)} controls {role} named {name!r}, not one")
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

    def confirm_in_dialog(self, path):
        """Types `path` in the dialog that is opening, as a user does, and confirms it."""
        wait_until(lambda: self.dialog_field() is not None, "the dialog's name field to have the focus")
        self.focused.clear()
        pyatspi.Registry.generateKeyboardEvent(0, path, pyatspi.KEY_STRING)
        pyatspi.Registry.generateKeyboardEvent(RETURN_KEY, None, pyatspi.KEY_SYM)

    def write_export(self):
        path = os.path.join(self.folder, "export.csv")
        with open(path, "wb") as export:
            export.write(EXPORT)
        return path

    def wait_for_the_rows(self):
        rows = self.rows_area()
        wait_until(lambda: rows.queryText().getText(0, -1) == ROWS, "the rows of the export in the rows area")
        wait_until(lambda: has_state(self.main, pyatspi.STATE_ACTIVE), "the window active again")
        wait_until(lambda: has_state(rows, pyatspi.STATE_FOCUSED), "the rows area focused again")
        return rows

    def wait_for_the_student_file(self, path):
        wait_until(lambda: read_bytes(path) == STUDENT_FILE, "the student file saved")

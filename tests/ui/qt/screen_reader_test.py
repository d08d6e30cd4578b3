#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The window as a screen reader meets it, from another process, over the
# accessibility bus: a real AT-SPI client (pyatspi) reads the buttons and the
# rows area, presses the load button, types a path in the open dialog as a user
# does, follows the focus back to the rows, asks the rows area every question
# at every offset, and saves through the save button's action. The program is
# started as a desktop starts it: with the screen reader already on (and the
# desktop's GTK platform theme, where it is installed), or with accessibility
# forced by the environment. Run under a window manager and an accessibility
# bus (with_openbox.sh, with_atspi.sh).
# Usage: screen_reader_test.py ELEVES-PROGRAM

import glob
import os
import sys
import tempfile
import unittest

import pyatspi
from gi.repository import Gio, GLib

from atspi_client import (LOAD, ROWS, SAVE, Program, has_state, quiet_old_names, wait_until)

PROGRAM = None
BOUNDARIES = [
    pyatspi.TEXT_BOUNDARY_CHAR,
    pyatspi.TEXT_BOUNDARY_WORD_START,
    pyatspi.TEXT_BOUNDARY_WORD_END,
    pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    pyatspi.TEXT_BOUNDARY_LINE_START,
    pyatspi.TEXT_BOUNDARY_LINE_END,
]
GRANULARITIES = [
    pyatspi.TEXT_GRANULARITY_CHAR,
    pyatspi.TEXT_GRANULARITY_WORD,
    pyatspi.TEXT_GRANULARITY_SENTENCE,
    pyatspi.TEXT_GRANULARITY_LINE,
    pyatspi.TEXT_GRANULARITY_PARAGRAPH,
]


def set_screen_reader(enabled):
    """What a screen reader says of itself on the desktop's bus when it starts or ends."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", enabled))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def ask(question):
    """The answer to one question, or None where the program refused it; a
    program that went away while asked is a failure."""
    try:
        return question()
    except GLib.GError as error:
        if "disconnected" in error.message or "NoReply" in error.message:
            raise AssertionError("the program went away while asked: " + error.message) from error
        return None


class ScreenReader:
    """The cases, for each way accessibility comes on (the subclasses)."""

    def environment(self):
        raise NotImplementedError

    def setUp(self):
        quiet_old_names()
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        runtime = os.path.join(self.folder.name, "runtime")
        os.mkdir(runtime, 0o700)
        self.inserted = []
        pyatspi.Registry.registerEventListener(self.tell_insertion, "object:text-changed:insert")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, self.tell_insertion, "object:text-changed:insert")
        self.program = Program(PROGRAM, self.folder.name, dict(self.environment(), XDG_RUNTIME_DIR=runtime))
        self.addCleanup(self.program.end)

    def tell_insertion(self, event):
        self.inserted.append(event.source)

    def load_the_export(self):
        path = self.program.write_export()
        rows = self.program.rows_area()
        wait_until(lambda: has_state(rows, pyatspi.STATE_FOCUSED), "the rows area's focus at the start")
        self.program.focused.clear()
        self.program.named(pyatspi.ROLE_PUSH_BUTTON, LOAD).queryAction().doAction(0)
        self.program.confirm_in_dialog(path)
        wait_until(lambda: rows in self.program.focused, "the focus told back on the rows area")
        return self.program.wait_for_the_rows()

    def test_the_window_is_one_application_and_a_frame(self):
        self.assertEqual(len(self.program.applications()), 1, "one application of this program on the bus")
        self.assertEqual(self.program.main.getRole(), pyatspi.ROLE_FRAME)

    def test_the_buttons_are_named_push_buttons_that_a_screen_reader_can_press(self):
        load = self.program.named(pyatspi.ROLE_PUSH_BUTTON, LOAD)
        action = load.queryAction()
        self.assertEqual([action.getName(index) for index in range(action.nActions)], ["Press"])
        self.assertTrue(has_state(load, pyatspi.STATE_SENSITIVE))
        self.assertFalse(has_state(load, pyatspi.STATE_FOCUSABLE), "the buttons never take the focus")
        save = self.program.named(pyatspi.ROLE_PUSH_BUTTON, SAVE)
        self.assertFalse(has_state(save, pyatspi.STATE_SENSITIVE), "nothing to save before a load")

    def test_a_load_from_the_open_dialog_shows_the_rows_and_gives_the_focus_back_to_them(self):
        rows = self.load_the_export()
        self.assertTrue(has_state(self.program.named(pyatspi.ROLE_PUSH_BUTTON, SAVE), pyatspi.STATE_SENSITIVE))

        # What is typed next goes into the rows, and is told.
        self.inserted.clear()
        pyatspi.Registry.generateKeyboardEvent(0, "x", pyatspi.KEY_STRING)
        wait_until(lambda: rows in self.inserted, "the typed key told as inserted in the rows")

    def test_every_question_at_every_offset_is_answered_and_the_rows_still_save(self):
        rows = self.load_the_export()
        text = rows.queryText()
        editable = rows.queryEditableText()
        count = text.characterCount
        self.assertEqual(count, len(ROWS))
        for offset in range(-2, count + 3):
            for end in (offset - 1, offset, offset + 1, -1, count + 5):
                ask(lambda: text.getText(offset, end))
                ask(lambda: text.getRangeExtents(offset, end, pyatspi.DESKTOP_COORDS))
            for coordinates in (pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS):
                ask(lambda: text.getCharacterExtents(offset, coordinates))
            for boundary in BOUNDARIES:
                ask(lambda: text.getTextBeforeOffset(offset, boundary))
                ask(lambda: text.getTextAtOffset(offset, boundary))
                ask(lambda: text.getTextAfterOffset(offset, boundary))
            for granularity in GRANULARITIES:
                ask(lambda: text.getStringAtOffset(offset, granularity))
            ask(lambda: text.getCharacterAtOffset(offset))
            ask(lambda: text.getAttributes(offset))
            ask(lambda: text.getAttributeRun(offset, True))
            ask(lambda: text.getAttributeValue(offset, "family-name"))
            ask(lambda: text.setCaretOffset(offset))
            ask(lambda: text.setSelection(0, offset, offset + 3))
            ask(lambda: text.getSelection(0))
            ask(lambda: text.addSelection(offset, offset - 3))
            ask(lambda: text.removeSelection(offset))
            ask(lambda: text.scrollSubstringTo(offset, offset + 4, pyatspi.SCROLL_ANYWHERE))
            # Edits at places outside the text change nothing.
            if offset < 0 or offset > count:
                ask(lambda: editable.insertText(offset, "x", 1))
                ask(lambda: editable.deleteText(offset, offset + 2))
        for selection in (-1, 0, 1, 5):
            ask(lambda: text.getSelection(selection))
            ask(lambda: text.removeSelection(selection))
        ask(lambda: text.getNSelections())
        extents = rows.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        for x, y in ((extents.x + 3, extents.y + 3), (-5, -5), (extents.x + extents.width - 1, extents.y + extents.height - 1)):
            ask(lambda: text.getOffsetAtPoint(x, y, pyatspi.DESKTOP_COORDS))
            ask(lambda: rows.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS))
        buttons = [self.program.named(pyatspi.ROLE_PUSH_BUTTON, name) for name in (LOAD, SAVE)]
        for accessible in [rows] + buttons:
            action = accessible.queryAction()
            for index in (-1, action.nActions, action.nActions + 3):
                ask(lambda: action.getName(index))
                ask(lambda: action.getDescription(index))
                ask(lambda: action.getKeyBinding(index))
                ask(lambda: action.doAction(index))
            ask(lambda: accessible.getChildAtIndex(-1))
            ask(lambda: accessible.getChildAtIndex(accessible.childCount + 2))

        self.assertIsNone(self.program.process.poll(), "the program ended while asked")
        self.assertEqual(text.getText(0, -1), ROWS, "the questions changed the rows")
        # Each character its own place: along the first row, then the second below.
        places = [text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS) for offset in range(count)]
        first_row = ROWS.index("\n")
        for offset in range(1, first_row):
            self.assertGreater(places[offset][0], places[offset - 1][0], f"character {offset} right of the one before")
            self.assertEqual(places[offset][1], places[0][1])
        self.assertGreater(places[first_row + 1][1], places[0][1], "the second row below the first")
        self.assertEqual(places[first_row + 1][0], places[0][0])
        end = text.getCharacterExtents(count, pyatspi.DESKTOP_COORDS)
        self.assertGreater(end[1], places[count - 1][1], "the text's end on the line after the last row")
        self.assertEqual(end[0], places[0][0])

        target = os.path.join(self.folder.name, "eleves.csv")
        buttons[1].queryAction().doAction(0)
        self.program.confirm_in_dialog(target)
        self.program.wait_for_the_student_file(target)


class TheScreenReaderOnBeforeTheProgramStarts(ScreenReader, unittest.TestCase):
    """As a desktop where Orca already runs starts the program, with the
    desktop's GTK platform theme where it is installed."""

    def environment(self):
        set_screen_reader(True)
        self.addCleanup(set_screen_reader, False)
        environment = dict(os.environ)
        environment.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        if glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"):
            environment["QT_QPA_PLATFORMTHEME"] = "gtk3"
        return environment


class AccessibilityForcedByTheEnvironment(ScreenReader, unittest.TestCase):
    def environment(self):
        return dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

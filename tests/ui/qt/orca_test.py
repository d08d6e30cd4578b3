#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The window with the real screen reader, Debian's Orca, driven by its own
# keys as a blind secretary drives it: flat review finds the load button and
# clicks it, the export's path is typed in the open dialog, flat review reads
# every row, then finds the save button and clicks it. What Orca says is read
# from its own debug output (speech goes nowhere: no speech server is
# started); that the save happened, from the file. Run under a window manager
# and an accessibility bus (with_openbox.sh, with_atspi.sh).
# Usage: orca_test.py ELEVES-PROGRAM

import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import tty
import unittest

import gi
import pyatspi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402

from atspi_client import (ROWS, ROWS_AREA, TITLE, Program, quiet_old_names, wait_until)

PROGRAM = None
# Orca's flat review keys of its desktop layout, as the keypad sends them
# without Num Lock: the key symbol, and its name in Orca's debug output.
PREVIOUS_LINE = (0xFF95, "KP_Home")  # KP 7
CURRENT_LINE = (0xFF97, "KP_Up")  # KP 8
NEXT_LINE = (0xFF9A, "KP_Page_Up")  # KP 9 (KP_Prior)
CURRENT_WORD = (0xFF9D, "KP_Begin")  # KP 5
NEXT_WORD = (0xFF98, "KP_Right")  # KP 6
LEFT_CLICK = (0xFFAF, "/")  # KP_Divide; with the Orca key, route the pointer
ORCA_KEY = 0xFF63  # Insert
# The lines of the window in flat review, from the top.
BUTTONS_LINE = 'Charger Fichier csv Sauver fichier "élèves"'
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'[\[{ ]")
ROUTED = re.compile(r"Generating abs mouse event at (\d+),(\d+)")


class Orca:
    """Orca, started as on a desktop with its own settings: its speech is read
    from its debug output, which a terminal makes it write line by line."""

    def __init__(self, folder, environment):
        preferences = os.path.join(folder, "orca")
        os.mkdir(preferences)
        # Keys are not echoed, so that what Orca says is what it read.
        with open(os.path.join(preferences, "user-settings.conf"), "w") as settings:
            json.dump({"general": {"enableKeyEcho": False, "enableEchoByCharacter": False, "enableEchoByWord": False},
                       "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": {"profile": ["Default", "default"]}}}, settings)
        # Kept open here too: the terminal's other side reads nothing once no one has it open.
        self.terminal, self.screen = os.openpty()
        tty.setraw(self.screen)
        self.output = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        # No speech server: it would speak aloud, or not start at all.
        self.process = subprocess.Popen(
            ["orca", "--replace", "--debug-file=" + os.ttyname(self.screen), "--user-prefs", preferences],
            env=dict(environment, SPEECHD_CMD="/bin/false"), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "Screen reader on." in self.said(), "Orca to start")

    def _read(self):
        while True:
            try:
                chunk = os.read(self.terminal, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.output.append(chunk.decode("utf-8", "replace"))

    def end(self):
        # Killed: idle in its main loop, Orca can leave SIGTERM unhandled for good.
        self.process.kill()
        self.process.wait()
        os.close(self.screen)
        os.close(self.terminal)

    def said(self):
        return SPOKEN.findall("".join(self.output))

    def handle(self, key):
        """Presses an Orca key and gives Orca's debug output while it handled
        it (not what it wrote meanwhile of other events)."""
        symbol, name = key
        start = len("".join(self.output))
        handling = f"vvvvv CONSUME ATSPI_KEY_PRESSED_EVENT: '{name}'"
        handled = f"^^^^^ CONSUME ATSPI_KEY_PRESSED_EVENT: '{name}'"
        pyatspi.Registry.generateKeyboardEvent(symbol, None, pyatspi.KEY_SYM)
        wait_until(lambda: handled in "".join(self.output)[start:], f"Orca to handle {name}")
        since = "".join(self.output)[start:]
        return since[since.index(handling):since.index(handled)]

    def press(self, key):
        """Presses an Orca key and gives what Orca said while it handled it, in one line."""
        return " ".join(SPOKEN.findall(self.handle(key)))

    def click(self):
        """Clicks the item flat review is on, once. The pointer is routed
        there first and seen there: a click whose pointer Orca does not yet
        see moved (a busy machine) is tried again at the object's centre,
        which is two clicks."""
        orca_key = key_code(ORCA_KEY)
        pyatspi.Registry.generateKeyboardEvent(orca_key, None, pyatspi.KEY_PRESS)
        try:
            routed = ROUTED.search(self.handle(LEFT_CLICK))
        finally:
            pyatspi.Registry.generateKeyboardEvent(orca_key, None, pyatspi.KEY_RELEASE)
        if not routed:
            raise AssertionError("Orca never routed the pointer")
        point = (int(routed[1]), int(routed[2]))
        wait_until(lambda: pointer() == point, f"the pointer at {point}")
        # What follows is the program's: a dialog opens.
        pyatspi.Registry.generateKeyboardEvent(LEFT_CLICK[0], None, pyatspi.KEY_SYM)

    def review_to(self, line, moves):
        """Moves flat review by `moves` until Orca says `line`; tries a few times."""
        for _ in range(8):
            if self.press(moves) == line:
                return
        raise AssertionError(f"flat review never reached {line!r}: {self.said()[-8:]}")

    def click_word(self, word):
        """On the line flat review is on, moves word by word to `word` and clicks it."""
        heard = self.press(CURRENT_WORD)
        for _ in range(8):
            if heard.strip() == word:
                self.click()
                return
            heard = self.press(NEXT_WORD)
        raise AssertionError(f"flat review never reached the word {word!r}: {self.said()[-8:]}")


def display():
    if display.opened is None:
        display.opened = Gdk.Display.open(os.environ["DISPLAY"])
    return display.opened


display.opened = None


def key_code(symbol):
    """The X key code that gives `symbol`."""
    found, keys = Gdk.Keymap.get_for_display(display()).get_entries_for_keyval(symbol)
    assert found, f"no key gives {symbol:#x}"
    return keys[0].keycode


def pointer():
    _, x, y = display().get_default_seat().get_pointer().get_position()
    return (x, y)


class WithOrca(unittest.TestCase):
    def setUp(self):
        quiet_old_names()
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        home = os.path.join(self.folder, "home")
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(home)
        os.mkdir(runtime, 0o700)
        environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime)
        environment.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.orca = Orca(self.folder, environment)
        self.addCleanup(self.orca.end)
        self.program = Program(PROGRAM, self.folder, environment)
        self.addCleanup(self.program.end)
        # What Orca tells of the window as it opens, before any review.
        wait_until(lambda: TITLE + " frame." in self.orca.said(), "Orca to tell the window")
        wait_until(lambda: ROWS_AREA + " text." in self.orca.said(), "Orca to tell the focused rows area")

    def test_flat_review_loads_reads_every_row_and_saves(self):
        export = self.program.write_export()
        rows = ROWS.splitlines()
        self.orca.review_to(BUTTONS_LINE, PREVIOUS_LINE)
        self.orca.click_word("Charger")
        told_before = self.orca.said().count(ROWS_AREA + " text.")
        self.program.confirm_in_dialog(export)
        self.program.wait_for_the_rows()
        # Orca follows the focus back to the rows before it reviews them.
        wait_until(lambda: self.orca.said().count(ROWS_AREA + " text.") > told_before,
                   f"Orca to tell the focus back on the rows area: {self.orca.said()[-8:]}")

        heard = [self.orca.press(CURRENT_LINE)] + [self.orca.press(NEXT_LINE) for _ in rows[1:]]
        self.assertEqual(heard, rows, "Orca read the rows, one line each")

        target = os.path.join(self.folder, "eleves.csv")
        self.orca.review_to(BUTTONS_LINE, PREVIOUS_LINE)
        self.orca.click_word("Sauver")
        self.program.confirm_in_dialog(target)
        self.program.wait_for_the_student_file(target)
        self.assertIsNone(self.program.process.poll(), "the program still runs")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

#!/usr/bin/python3
"""The staged program's file commands as a user meets them: a Big-5 text
file named on the command line, exported through the File menu with keys
as formatted braille and as UTF-8 text, and printed to a private print
server; the files and the printed bytes are compared with golden copies.

Runs inside print_server_run (the print server's queue is the default
printer; KALTO_PRINT_CAPTURE names what it receives) and a private session
(tests/support/private_session.sh), on a display with a window manager.
Usage: kalto_file_commands_program_test.py PROGRAM [unittest arguments]"""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402

from kalto_program_test import Program, find, press, program_argument, states  # noqa: E402

PROGRAM = None
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")


def golden(name):
    with open(os.path.join(DATA, name), "rb") as stored:
        return stored.read()


def contents(path):
    try:
        with open(path, "rb") as stored:
            return stored.read()
    except OSError:
        return None


class FileCommandsProgramTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kalto-files-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        # The program's current folder is where its file dialogs start.
        self.previous_folder = os.getcwd()
        os.chdir(self.folder)
        self.addCleanup(os.chdir, self.previous_folder)

    def start(self, *arguments):
        program = Program(arguments, program=PROGRAM)
        self.addCleanup(program.close)
        return program

    def open_file_menu(self, program, frame):
        """Alt+F once the main window is active again (keys pressed while a
        dialog closes would go nowhere); waits for the menu to show."""
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_ACTIVE in states(frame)),
                        "the main window is not active: %s" % self.windows(program))
        exit_item = find(frame, pyatspi.ROLE_MENU_ITEM, "Exit")
        press("alt+f")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_SHOWING in states(exit_item)), "File menu open")

    def menu_command(self, program, frame, keys, dialog_name):
        """Opens the File menu with Alt+F, presses keys (mnemonics) and
        waits for the dialog they open."""
        self.open_file_menu(program, frame)
        press(*keys)
        # The file dialogs are the toolkit's file choosers, the print dialog
        # a dialog of the program's; a frame is looked for too.
        found = []

        def shown():
            for role in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FILE_CHOOSER, pyatspi.ROLE_FRAME):
                dialog = program.application and find(program.application, role, dialog_name)
                if dialog is not None and pyatspi.STATE_ACTIVE in states(dialog):
                    found.append(dialog)
                    return True
            return False

        self.assertTrue(program.wait_until(shown), "no dialog %s among %s" % (dialog_name, self.windows(program)))
        return found[-1]

    @staticmethod
    def windows(program):
        """The program's windows as role, name and whether active."""
        found = []
        for index in range(program.application.childCount if program.application else 0):
            window = program.application.getChildAtIndex(index)
            found.append((window.getRoleName(), window.name, pyatspi.STATE_ACTIVE in states(window)))
        return found

    def wait_for_file(self, program, path, expected):
        program.wait_until(lambda: contents(path) == expected)
        self.assertEqual(contents(path), expected, path)

    def test_a_big5_text_file_exported_through_the_menus_and_printed(self):
        shutil.copy(os.path.join(DATA, "story.big5"), self.folder)
        program = self.start("story.big5")
        frame = program.wait_for_object(pyatspi.ROLE_FRAME, "story.klt * - Kalto")
        self.assertIsNotNone(frame, "no window titled story.klt * - Kalto")
        text = find(frame, pyatspi.ROLE_TEXT, "Text Window")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(text)),
                        "the text pane has no focus: %s" % self.windows(program))

        # File > Export > Formatted Braille..., the offered name taken.
        self.menu_command(program, frame, ["e", "f"], "Export Formatted Braille")
        press("Return")
        self.wait_for_file(program, os.path.join(self.folder, "story.bfm"), golden("story.bfm"))

        # File > Export > UTF-8 Text...
        self.menu_command(program, frame, ["e", "u"], "Export UTF-8 Text")
        press("Return")
        self.wait_for_file(program, os.path.join(self.folder, "story.txt"), golden("story.txt"))

        # File > Print..., the print dialog's OK: the default printer, which
        # the dialog chooses first, is the private server's queue.
        self.menu_command(program, frame, ["p"], "Print")
        press("Return")
        capture = os.environ.get("KALTO_PRINT_CAPTURE")
        self.assertIsNotNone(capture, "run inside print_server_run")
        self.wait_for_file(program, capture, golden("story.prn"))

        # Exports change nothing: closing still asks about the text.
        self.open_file_menu(program, frame)
        press("x")
        question = program.wait_for_object(pyatspi.ROLE_LABEL, "This file has been modified.  Save changes?")
        self.assertIsNotNone(question, "the save question")
        press("alt+n")
        status_code, _, err = program.finish()
        self.assertEqual(status_code, 0, err[-2000:])


if __name__ == "__main__":
    PROGRAM = program_argument()
    unittest.main(verbosity=2)

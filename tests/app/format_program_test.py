#!/usr/bin/python3
"""The Format menu in the staged program, as a user meets it: two paragraphs
typed into the braille pane, one centred from the menu, a section break with
Ctrl+Enter and a "$page" header given to the new section through Section
Properties and its header dialog, all with keys pressed by xdotool, and read
back through AT-SPI as a screen reader reads it; then exported as formatted
braille through File > Export, whose pages show the centred line and the
header. The export test is skipped where that command has no handler.

Runs inside a private session (tests/support/private_session.sh) on a display
with a window manager. Usage: format_program_test.py PROGRAM [unittest arguments]"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402

from kalto_program_test import Program, descendants, find, press, program_argument, states  # noqa: E402

PROGRAM = None
PAGE_WIDTH = 40


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def rows(node):
    """The pane's rows as the screen reader reads them, without their padding."""
    return [row.rstrip(" ") for row in text_of(node).split("\n")]


def header_preview(dialog):
    """The first of the two previews, the text announced by its group's
    title."""
    for node in descendants(dialog):
        if node.getRole() == pyatspi.ROLE_TEXT and node.name == "Header":
            return node
    return None


def typed(text):
    subprocess.run(["xdotool", "type", "--clearmodifiers", text], check=True)


def exported_pages(data):
    """The pages of a formatted braille file: its lines, page by page."""
    if not data.endswith(b"\x1a"):
        return None
    pages = data[:-1].split(b"\f")
    if pages[-1] != b"":
        return None
    return [page.decode("ascii").split("\r\n") for page in pages[:-1]]


class FormatProgramTest(unittest.TestCase):
    def start(self):
        program = Program(program=PROGRAM)
        self.addCleanup(program.close)
        frame = program.wait_for_object(pyatspi.ROLE_FRAME, "doc1.klt - Kalto")
        self.assertIsNotNone(frame)
        return program, frame

    def focused(self, program, node):
        return program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(node))

    def showing(self, program, node):
        return program.wait_until(lambda: pyatspi.STATE_SHOWING in states(node))

    def hidden(self, program, node):
        return program.wait_until(lambda: pyatspi.STATE_SHOWING not in states(node))

    def open_submenu(self, program, frame, keys, submenu, item):
        """Opens a menu and its submenu by their mnemonic keys; returns the
        submenu's item, showing."""
        press(keys[0])
        opened = find(frame, pyatspi.ROLE_MENU, submenu)
        self.assertTrue(self.showing(program, opened), "menu open")
        press(keys[1])
        shown = find(opened, pyatspi.ROLE_MENU_ITEM, item)
        self.assertTrue(self.showing(program, shown), "submenu open")
        return shown

    def open_section_properties(self, program, frame):
        press("alt+t")
        properties = find(frame, pyatspi.ROLE_MENU_ITEM, "Section Properties...")
        self.assertTrue(self.showing(program, properties), "Format menu open")
        press("s")
        dialog = program.wait_for_object(pyatspi.ROLE_DIALOG, "Section Properties")
        self.assertIsNotNone(dialog)
        self.assertTrue(self.showing(program, dialog))
        return dialog

    def centre_break_and_head(self, program, frame):
        """Two paragraphs, the second centred from the menu, a section break
        with Ctrl+Enter and the new section headed by its page number in the
        centre, all from the keyboard."""
        braille = find(frame, pyatspi.ROLE_TEXT, "Braille Window")
        status = find(frame, pyatspi.ROLE_STATUS_BAR)
        self.assertTrue(self.focused(program, braille))

        # Two paragraphs.
        typed("abc")
        press("Return")
        typed("def")
        self.assertTrue(program.wait_until(lambda: "def" in rows(braille)), rows(braille))
        self.assertIn("abc", rows(braille))

        # Format > Align Paragraph > Center, from the keyboard.
        centred = " " * ((PAGE_WIDTH - 3) // 2) + "def"
        self.open_submenu(program, frame, ("alt+t", "a"), "Align Paragraph", "Center")
        press("e")
        self.assertTrue(program.wait_until(lambda: centred in rows(braille)), rows(braille))
        self.assertIn("abc", rows(braille), "the other paragraph stays left")

        # Ctrl+Enter: the new section starts page 2.
        press("ctrl+Return")
        self.assertTrue(program.wait_until(lambda: status.name.startswith("Pg 2   Sect 2")), status.name)

        # Format > Section Properties, its header's Edit, "$page" in the centre.
        dialog = self.open_section_properties(program, frame)
        ok = find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")
        self.assertTrue(self.focused(program, ok))
        press("alt+e")
        parts = program.wait_for_object(pyatspi.ROLE_DIALOG, "Section Header")
        self.assertIsNotNone(parts)
        right = find(parts, pyatspi.ROLE_TEXT, "Right (braille)")
        centre = find(parts, pyatspi.ROLE_TEXT, "Center (braille)")
        # The new document's header has the page number on the right; it
        # moves to the centre.
        self.assertEqual(text_of(right), "$page")
        self.assertTrue(self.focused(program, find(parts, pyatspi.ROLE_PUSH_BUTTON, "OK")))
        # Tab until the reader says "Right (braille)", as a user does.
        for _ in range(6):
            if pyatspi.STATE_FOCUSED in states(right):
                break
            press("Tab")
            program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(right), 1)
        self.assertTrue(self.focused(program, right))
        press("ctrl+a", "Delete")
        self.assertTrue(program.wait_until(lambda: text_of(right) == ""))
        press("shift+Tab")
        self.assertTrue(self.focused(program, centre))
        typed("$page")
        self.assertTrue(program.wait_until(lambda: text_of(centre) == "$page"), text_of(centre))
        press("alt+o")
        self.assertTrue(self.hidden(program, parts))

        # The preview shows the header as page 1 would: its number, centred.
        custom = find(dialog, pyatspi.ROLE_RADIO_BUTTON, "Custom")
        self.assertIn(pyatspi.STATE_CHECKED, states(custom))
        preview = header_preview(dialog)
        self.assertTrue(self.focused(program, preview))
        self.assertEqual(text_of(preview).rstrip(" \n"), " " * ((PAGE_WIDTH - 2) // 2) + "#a")
        press("alt+o")
        self.assertTrue(self.hidden(program, dialog))
        self.assertTrue(program.wait_until(lambda: frame.name == "doc1.klt * - Kalto"), frame.name)
        self.assertTrue(self.focused(program, braille))

    def assert_clean_end(self, program):
        program.process.terminate()
        _, _, err = program.finish()
        self.assertNotIn("ERROR: AddressSanitizer", err)
        self.assertNotIn("runtime error", err)

    def test_centre_a_paragraph_break_the_section_and_head_it_with_the_page_number(self):
        program, frame = self.start()
        self.centre_break_and_head(program, frame)

        # Opened again, the section keeps its header.
        again = self.open_section_properties(program, frame)
        self.assertIn(pyatspi.STATE_CHECKED, states(find(again, pyatspi.ROLE_RADIO_BUTTON, "Custom")))
        self.assertIn("#a", text_of(header_preview(again)))
        press("Escape")
        self.assertTrue(self.hidden(program, again))
        self.assert_clean_end(program)

    def test_the_exported_pages_show_the_centred_line_and_the_header(self):
        program, frame = self.start()
        # File > Export > Formatted Braille, asked whether it is connected
        # while its menu is open (commands without a handler are disabled).
        export = (("alt+f", "e"), "Export", "Formatted Braille...")
        formatted = self.open_submenu(program, frame, *export)
        connected = pyatspi.STATE_SENSITIVE in states(formatted)
        press("Escape", "Escape", "Escape")
        self.assertTrue(self.hidden(program, formatted))
        if not connected:
            self.skipTest("File > Export > Formatted Braille is not connected in this build")

        self.centre_break_and_head(program, frame)
        folder = tempfile.mkdtemp(prefix="kalto-export-")
        self.addCleanup(shutil.rmtree, folder, True)
        target = os.path.join(folder, "story.bfm")
        self.open_submenu(program, frame, *export)
        press("f")
        chooser = program.wait_for_object(pyatspi.ROLE_FILE_CHOOSER)
        self.assertIsNotNone(chooser, "the file dialog opens")
        name = find(chooser, pyatspi.ROLE_TEXT)
        self.assertTrue(self.focused(program, name))
        self.assertTrue(program.wait_until(lambda: text_of(name) == "doc1.bfm"), text_of(name))
        press("ctrl+a", "BackSpace")
        self.assertTrue(program.wait_until(lambda: text_of(name) == ""))
        typed(target)
        self.assertTrue(program.wait_until(lambda: text_of(name) == target), text_of(name))
        press("Return")
        # The file replaces the target in one step: once there, it is whole.
        self.assertTrue(program.wait_until(lambda: os.path.exists(target)), "the file is written")
        with open(target, "rb") as written:
            pages = exported_pages(written.read())
        self.assertIsNotNone(pages, "form feeds after each page and the end-of-file byte last")
        self.assertEqual(len(pages), 2, pages)
        self.assertIn("abc", pages[0])
        self.assertIn(" " * ((PAGE_WIDTH - 3) // 2) + "def", pages[0])
        self.assertEqual(pages[1][0], " " * ((PAGE_WIDTH - 2) // 2) + "#b", pages[1])
        # Exporting changed nothing in the document.
        self.assertTrue(program.wait_until(lambda: frame.name == "doc1.klt * - Kalto"), frame.name)
        self.assert_clean_end(program)


if __name__ == "__main__":
    PROGRAM = program_argument()
    unittest.main(verbosity=2)

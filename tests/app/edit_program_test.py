#!/usr/bin/python3
"""Editing braille beside Chinese text in the staged program, as a user meets
it: Chinese typed into the text pane (or opened from a text file, which
arrives locked), then braille typed key by key between two phrases, Ctrl+Enter,
Insert Field and Tab in the braille pane, all with keys pressed by xdotool,
and the cells of one of two characters the dictionaries do not know deleted
there; the text pane is read through AT-SPI before and after, as a screen
reader reads it, and must say what it said, with only the typed cells added
(or the deleted character gone).

Runs inside a private session (tests/support/private_session.sh) on a display
with a window manager. Usage: edit_program_test.py PROGRAM [unittest arguments]"""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402

from format_program_test import text_of  # noqa: E402
from kalto_program_test import (Program, content, find, offer_on_clipboard, press, program_argument,  # noqa: E402
                                states, type_into)

PROGRAM = None

# The blanks that fill the rows of the text pane, and its line ends.
FILLING = str.maketrans("", "", " \u3000\n")


def rows(node):
    """The pane's rows without the blanks that fill them."""
    return [row.rstrip(" \u3000") for row in text_of(node).split("\n")]


def written(node):
    """What the pane says, its rows and their filling left out."""
    return text_of(node).translate(FILLING)


class EditProgramTest(unittest.TestCase):
    def start(self, *arguments):
        """The program on a new document (or on the file given); gives it,
        its window and both panes, the text pane focused."""
        program = Program(arguments, program=PROGRAM)
        self.addCleanup(program.close)
        frame = program.wait_for_object(pyatspi.ROLE_FRAME)
        self.assertIsNotNone(frame)
        braille = find(frame, pyatspi.ROLE_TEXT, "Braille Window")
        text = find(frame, pyatspi.ROLE_TEXT, "Text Window")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(braille) or
                                           pyatspi.STATE_FOCUSED in states(text)))
        if pyatspi.STATE_FOCUSED in states(braille):
            self.to(program, text)
        return program, frame, braille, text

    def to(self, program, pane):
        """F6 to the other pane, which must take the focus."""
        press("F6")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(pane)), "F6 moved the focus")

    def type_braille_between(self, program, braille, text, cells):
        """Ctrl+Home, Ctrl+Right (past the first Chinese phrase), then the
        cells one key at a time."""
        self.to(program, braille)
        press("ctrl+Home", "ctrl+Right")
        type_into(program, braille, cells, content)

    def test_braille_typed_between_two_chinese_phrases(self):
        program, _, braille, text = self.start()
        type_into(program, text, "\u9999\u6e2f\u662f\u4e00\u500b", content)  # Hong Kong is one
        self.assertEqual(written(text), "\u9999\u6e2f\u662f\u4e00\u500b")

        self.type_braille_between(program, braille, text, "h3k;a")
        expected = "\u9999\u6e2f\u9999\u6e2f\u662f\u4e00\u500b"
        self.assertTrue(program.wait_until(lambda: written(text) == expected), written(text))

    def test_braille_typed_between_locked_phrases_of_a_text_file(self):
        folder = tempfile.mkdtemp(prefix="kalto-edit-")
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, "city.txt")
        sentence = "\u9999\u6e2f\u662f\u4e00\u500b\u570b\u969b\u5927\u90fd\u6703"  # Hong Kong is a metropolis
        with open(path, "w", encoding="utf-8") as stored:
            stored.write(sentence + "\n")
        program, _, braille, text = self.start(path)
        self.assertTrue(program.wait_until(lambda: written(text) == sentence), written(text))

        self.type_braille_between(program, braille, text, "h3k;a")
        expected = "\u9999\u6e2f" + sentence
        self.assertTrue(program.wait_until(lambda: written(text) == expected), written(text))

    def test_deleting_the_cells_of_an_unknown_character_leaves_its_neighbour(self):
        program, _, braille, text = self.start()
        # Two characters no dictionary knows, each shown as ??? in braille,
        # pasted from another program.
        pasted = "\U0001F600\U0001F601"
        offer_on_clipboard(self, pasted)
        press("ctrl+v")
        self.assertTrue(program.wait_until(lambda: written(text) == pasted), written(text))
        self.assertEqual(written(braille), "??????")

        # Exactly the first ??? selected and deleted.
        self.to(program, braille)
        press("ctrl+Home", "shift+Right", "shift+Right", "shift+Right", "Delete")
        self.assertTrue(program.wait_until(lambda: written(braille) == "???"), written(braille))
        self.assertEqual(written(text), pasted[1], "only the deleted character went")

    def test_ctrl_enter_in_the_braille_pane_keeps_the_text(self):
        program, _, braille, text = self.start()
        # Seven characters read si: poem, lion, give, private, corpse, manage, silk.
        seven = "\u8a69\u7345\u65bd\u79c1\u5c4d\u53f8\u7d72"
        type_into(program, text, seven, content)
        self.assertEqual(written(text), seven)

        self.to(program, braille)
        press("ctrl+Home", "Right", "Right", "Right", "Right", "ctrl+Return")
        self.assertTrue(program.wait_until(lambda: rows(text)[0] == seven[:2]), rows(text))
        self.assertEqual(written(text), seven, "the text around the section break is unchanged")

    def test_insert_field_and_tab_in_the_braille_pane_keep_the_text(self):
        program, frame, braille, text = self.start()
        four = "\u79c1\u5c4d\u53f8\u7d72"  # private, corpse, manage, silk: all si
        type_into(program, text, four, content)
        self.assertEqual(written(text), four)

        # Format > Insert Field after the first syllable.
        self.to(program, braille)
        press("ctrl+Home", "Right", "Right")
        insert_field = find(frame, pyatspi.ROLE_MENU_ITEM, "Insert Field")
        press("alt+t")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_SHOWING in states(insert_field)),
                        "Format menu open")
        press("n")
        self.assertTrue(program.wait_until(lambda: rows(text)[0] != four), rows(text))
        first = rows(text)[0]
        self.assertTrue(first.startswith(four[0]) and first.endswith(four[1:]), first)
        self.assertEqual(written(text), four, "the text on both sides of the new field is unchanged")

        # Tab at the end of the last field starts a new row of fields.
        press("End", "Tab")
        self.assertTrue(program.wait_until(lambda: len(rows(text)) > 2), rows(text))
        self.assertEqual(written(text), four, "the text before the new row is unchanged")


if __name__ == "__main__":
    PROGRAM = program_argument()
    unittest.main(verbosity=2)

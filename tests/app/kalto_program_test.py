#!/usr/bin/python3
"""The staged program as a user meets it: started as a process, found by its
window title and read through AT-SPI as a screen reader reads it, driven by
keys pressed with xdotool. Each program gets a configuration folder of its
own (XDG_CONFIG_HOME), never the user's.

Runs inside a private session with its own accessibility bus
(tests/support/private_session.sh), on a display with a window manager.
Usage: kalto_program_test.py PROGRAM [unittest arguments]"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import pyatspi  # noqa: E402

from atspi_common import find_application, wait_for  # noqa: E402

PROGRAM = None
TIMEOUT = 30.0


def descendants(node):
    """Every object under node, depth first."""
    try:
        count = node.childCount
    except Exception:
        return
    for index in range(count):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name=None):
    for child in descendants(node):
        try:
            if child.getRole() == role and (name is None or child.name == name):
                return child
        except Exception:
            continue
    return None


def states(node):
    return {s for s in node.getState().getStates()}


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def content(node):
    """The text of a text object without the blanks that fill its rows."""
    text = node.queryText()
    return text.getText(0, text.characterCount).rstrip(" \u3000\n")


def selection(node):
    text = node.queryText()
    if text.getNSelections() < 1:
        return None
    return tuple(text.getSelection(0))


def showing(node):
    try:
        return pyatspi.STATE_SHOWING in states(node)
    except Exception:
        return False


def menu_labels(node):
    """The names of every menu item under node, submenus included."""
    roles = {pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM}
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None or child.getRole() not in roles:
            continue
        yield child.name
        if child.getRole() == pyatspi.ROLE_MENU:
            yield from menu_labels(child)


def find_list(dialog, name):
    """The list box named name (GTK shows it as a table)."""
    for role in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        found = find(dialog, role, name)
        if found is not None:
            return found
    return None


def list_items(dialog, name):
    """The item texts of the list named name, in order."""
    found = find_list(dialog, name)
    if found is None:
        return []
    return [item.name for item in descendants(found)
            if item.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL) and item.name]


def selected_items(node):
    chosen = node.querySelection()
    return [chosen.getSelectedChild(i).name for i in range(chosen.nSelectedChildren)]


def cantonese_upper(braille):
    """Braille with the lower forms of the six symbols that Cantonese
    syllables write in upper form, so that either spelling compares equal."""
    return braille.translate(str.maketrans("`{|}~\x7f", "@[\\]^_"))


def program_argument():
    """The program under test, taken off the command line (its first
    argument); without a display the tests are skipped, with the exit code
    77 that ctest reads as skipped."""
    if not os.environ.get("DISPLAY"):
        print("no display: the program tests run under xvfb-run (scripts/test.sh)")
        sys.exit(77)
    return os.path.abspath(sys.argv.pop(1))


def press(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), check=True)


def type_into(program, node, characters, content):
    """Types the characters one key at a time into the focused object,
    waiting for each to arrive before the next: xdotool maps a spare key to
    each character it types and takes the mapping back at once, so the
    program sometimes reads the key after the mapping is gone and gets
    nothing; such a character is typed again."""
    for character in characters:
        before = content(node).count(character)
        for _ in range(4):
            subprocess.run(["xdotool", "type", character], check=True)
            if program.wait_until(lambda: content(node).count(character) > before, 3):
                break
        else:
            raise AssertionError("%r did not arrive: %r" % (character, content(node)))


def offer_on_clipboard(test, text):
    """Puts text on the clipboard as another program does, for as long as
    the test runs."""
    owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode("utf-8"))
    owner.stdin.close()

    def stop():
        owner.kill()
        owner.wait()
    test.addCleanup(stop)

    # xclip owns the clipboard only once it has run: a paste before then
    # would find it empty.
    def offered():
        shown = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True)
        return shown.stdout.decode("utf-8", "replace") == text
    test.assertTrue(wait_for(offered, TIMEOUT), "the clipboard never held the text")


class Program:
    """One run of the program with a fresh configuration folder."""

    def __init__(self, arguments=(), lang="C.UTF-8", program=None):
        self.config = tempfile.mkdtemp(prefix="kalto-program-")
        environment = dict(os.environ, XDG_CONFIG_HOME=self.config, LANG=lang, LANGUAGE="")
        environment.pop("LC_ALL", None)
        environment.pop("LC_MESSAGES", None)
        self.process = subprocess.Popen([program or PROGRAM] + list(arguments), env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.application = None

    def wait_for_object(self, role, name=None, timeout=TIMEOUT):
        found = []

        def look():
            if self.application is None:
                self.application = find_application(self.process.pid)
            if self.application is None:
                return False
            node = find(self.application, role, name)
            if node is not None:
                found.append(node)
                return True
            return False

        if not wait_for(look, timeout):
            return None
        return found[-1]

    def wait_until(self, condition, timeout=TIMEOUT):
        return wait_for(condition, timeout)

    def finish(self, timeout=TIMEOUT):
        """Waits for the program to end; returns its status and output."""
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, err = self.process.communicate()
            return None, out.decode("utf-8", "replace"), err.decode("utf-8", "replace")
        return self.process.returncode, out.decode("utf-8", "replace"), err.decode("utf-8", "replace")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()
        shutil.rmtree(self.config, ignore_errors=True)


class ProgramTest(unittest.TestCase):
    def start(self, *arguments, **options):
        program = Program(arguments, **options)
        self.addCleanup(program.close)
        return program

    def start_in_text_pane(self):
        """Starts the program on a new document and moves to the text pane
        with F6; gives the program, its window and both panes."""
        program = self.start()
        frame = program.wait_for_object(pyatspi.ROLE_FRAME, "doc1.klt - Kalto")
        self.assertIsNotNone(frame)
        braille = find(frame, pyatspi.ROLE_TEXT, "Braille Window")
        text = find(frame, pyatspi.ROLE_TEXT, "Text Window")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(braille)))
        press("F6")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(text)))
        return program, frame, braille, text

    def offer_on_clipboard(self, text):
        offer_on_clipboard(self, text)

    def test_window_menus_panes_status_and_exit(self):
        program = self.start()
        frame = program.wait_for_object(pyatspi.ROLE_FRAME, "doc1.klt - Kalto")
        self.assertIsNotNone(frame, "no window titled doc1.klt - Kalto")

        bar = find(frame, pyatspi.ROLE_MENU_BAR)
        self.assertIsNotNone(bar)
        menus = [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
        self.assertEqual(menus, ["File", "Edit", "Format", "Options", "Help"])

        braille = find(frame, pyatspi.ROLE_TEXT, "Braille Window")
        text = find(frame, pyatspi.ROLE_TEXT, "Text Window")
        self.assertIsNotNone(braille)
        self.assertIsNotNone(text)
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(braille)))
        # The splitter puts its sash in the middle once the window has its
        # size, which a busy machine may give it only after the focus.
        self.assertTrue(program.wait_until(
            lambda: abs(extents(braille).height - extents(text).height) < 10),
            "the sash starts in the middle")
        top, bottom = extents(braille), extents(text)
        self.assertLess(top.y, bottom.y, "the braille pane is above the text pane")
        self.assertGreater(top.width, 700)

        status = find(frame, pyatspi.ROLE_STATUS_BAR)
        self.assertIsNotNone(status)
        self.assertTrue(program.wait_until(lambda: status.name.startswith("Pg 1   Sect 1   Fld 1   1/1")),
                        status.name)
        self.assertEqual(status.name.split(", ")[1:], ["Row 1   Col 1", "Canton", "Half", "BRL", "INS"])

        press("F6")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(text)), "F6 moved the focus")
        self.assertTrue(program.wait_until(lambda: ", TXT," in status.name), status.name)
        self.assertNotIn(pyatspi.STATE_FOCUSED, states(braille))
        press("F6")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(braille)))

        # File > Exit from the keyboard: the menu opens, then its mnemonic.
        exit_item = find(frame, pyatspi.ROLE_MENU_ITEM, "Exit")
        press("alt+f")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_SHOWING in states(exit_item)), "File menu open")
        press("x")
        status_code, _, err = program.finish()
        self.assertEqual(status_code, 0, err[-2000:])
        with open(os.path.join(program.config, "kalto.conf"), encoding="utf-8") as stored:
            settings = stored.read()
        self.assertIn("[window]", settings)
        self.assertRegex(settings, r"width=\d+")
        self.assertRegex(settings, r"height=\d+")

    def test_traditional_chinese_interface(self):
        program = self.start(lang="zh_TW.UTF-8")
        frame = program.wait_for_object(pyatspi.ROLE_FRAME, "doc1.klt - Kalto")
        self.assertIsNotNone(frame)
        bar = find(frame, pyatspi.ROLE_MENU_BAR)
        file_menu = bar.getChildAtIndex(0)
        self.assertTrue(file_menu.name.startswith("\u6a94\u6848"), file_menu.name)
        names = [file_menu.getChildAtIndex(i).name for i in range(file_menu.childCount)]
        self.assertTrue(names[-1].startswith("\u7d50\u675f"), names)
        self.assertIsNotNone(find(frame, pyatspi.ROLE_TEXT, "\u9ede\u5b57\u8996\u7a97"))
        self.assertIsNotNone(find(frame, pyatspi.ROLE_TEXT, "\u6587\u5b57\u8996\u7a97"))

        # Every label of every menu and submenu speaks Chinese.
        labels = list(menu_labels(bar))
        self.assertGreater(len(labels), 60, labels)
        english = [label for label in labels if not any("\u4e00" <= c <= "\u9fff" for c in label)]
        self.assertEqual(english, [], "menu labels without Chinese")
        self.assertIn("\u624b\u52d5\u7ffb\u8b6f(M)...", labels)  # Manual Translate...

    def test_manual_translation_of_a_character_with_two_readings(self):
        program, frame, braille, text = self.start_in_text_pane()

        # "He walks fast": walking is one of the readings of the second
        # character, which has several. The sentence comes from another
        # program through the clipboard: xdotool drops characters that it
        # has to map onto a spare key first.
        sentence = "\u4f62\u884c\u5f97\u597d\u5feb\u3002"
        self.offer_on_clipboard(sentence)
        press("ctrl+v")
        self.assertTrue(program.wait_until(lambda: content(text) == sentence), repr(content(text)))
        before = content(braille)
        press("Home", "Right", "shift+Right")
        self.assertTrue(program.wait_until(lambda: selection(text) == (1, 2)), selection(text))

        # Options > Manual Translate... from the keyboard.
        manual_item = find(frame, pyatspi.ROLE_MENU_ITEM, "Manual Translate...")
        press("alt+o")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_SHOWING in states(manual_item)), "Options menu open")
        press("m")
        dialog = program.wait_for_object(pyatspi.ROLE_DIALOG, "Manual Translation")
        self.assertIsNotNone(dialog, "the Manual Translation dialog")
        source = find(dialog, pyatspi.ROLE_TEXT, "From")
        self.assertTrue(program.wait_until(lambda: content(source) == "\u884c"), content(source))
        candidates = list_items(dialog, "To")
        self.assertGreaterEqual(len(candidates), 2, candidates)
        second = candidates[1].split(" -- ")[0]
        self.assertNotEqual(second, candidates[0].split(" -- ")[0])

        # The second alternative, accepted with Enter; the selection is used
        # up, so no further dialog comes.
        alternatives = find_list(dialog, "To")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(alternatives)),
                        "the alternatives have the focus")
        press("Down")
        self.assertTrue(program.wait_until(lambda: selected_items(alternatives) == [candidates[1]]),
                        selected_items(alternatives))
        press("Return")
        self.assertTrue(program.wait_until(lambda: not showing(dialog)), "the dialog closed")
        self.assertTrue(program.wait_until(lambda: content(braille) != before), content(braille))
        after = cantonese_upper(content(braille))
        self.assertIn(cantonese_upper(second), after)
        self.assertEqual(content(text), sentence, "the text is unchanged")
        self.assertIsNone(find(program.application, pyatspi.ROLE_DIALOG, "Manual Translation"))

    def test_replace_everywhere_and_undo_through_the_edit_menu(self):
        program, frame, braille, text = self.start_in_text_pane()

        def content(pane):
            interface = pane.queryText()
            return interface.getText(0, interface.characterCount)

        # "Hong Kong Observatory says Hong Kong is cloudy today" typed key by
        # key; Kowloon then takes Hong Kong's place.
        hong_kong, kowloon = "\u9999\u6e2f", "\u4e5d\u9f8d"
        typed = hong_kong + "\u5929\u6587\u53f0\u8aaa" + hong_kong + "\u4eca\u65e5\u591a\u96f2"
        type_into(program, text, typed, content)
        self.assertEqual(content(text).count(hong_kong), 2, content(text))
        text_before, braille_before = content(text), content(braille)
        self.assertNotEqual(braille_before.strip(), "", "the braille follows the typing")

        press("ctrl+f")
        dialog = program.wait_for_object(pyatspi.ROLE_DIALOG, "Find & Replace Text")
        self.assertIsNotNone(dialog, "Ctrl+F opens Find & Replace")
        target = find(dialog, pyatspi.ROLE_TEXT, "Target:")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(target)))
        type_into(program, target, hong_kong, content)
        press("Tab")
        replacement = find(dialog, pyatspi.ROLE_TEXT, "As:")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(replacement)))
        type_into(program, replacement, kowloon, content)
        self.assertEqual(content(replacement), kowloon)
        press("alt+l")
        report = program.wait_for_object(pyatspi.ROLE_LABEL, "A total of 2 target strings were replaced.")
        self.assertIsNotNone(report, "the count is reported")
        press("Return")
        self.assertTrue(program.wait_until(lambda: pyatspi.STATE_FOCUSED in states(text)))
        self.assertEqual(content(text).count(hong_kong), 0, content(text))
        self.assertEqual(content(text).count(kowloon), 2, content(text))
        self.assertNotEqual(content(braille), braille_before, "the braille follows the replacement")

        # One Ctrl+Z takes the whole run back.
        press("ctrl+z")
        self.assertTrue(program.wait_until(lambda: content(text) == text_before), content(text))
        self.assertTrue(program.wait_until(lambda: content(braille) == braille_before), content(braille))

    def test_keys_typed_while_a_mode_is_announced_reach_the_pane(self):
        program, frame, braille, text = self.start_in_text_pane()
        status = find(frame, pyatspi.ROLE_STATUS_BAR)
        for key in "abc":
            press(key)
        self.assertTrue(program.wait_until(lambda: content(text) == "abc"), repr(content(text)))
        press("Home")

        def announcement(name):
            box = find(program.application, pyatspi.ROLE_NOTIFICATION, name)
            return box is not None and showing(box)

        # A transcriber types on at once: a key 0.1, 0.3 and 0.8 s after the
        # command's key, while the announcement is up (it stays a second; a
        # machine busy enough may type the last one later, which must arrive
        # all the same). In overwrite mode from the start of the line they
        # replace what stood there.
        steps = [("Insert", "Overwrite Mode", "xyz", "xyz", ", OVR"),
                 ("Insert", "Insert Mode", "klm", "xyzklm", ", INS"),
                 ("alt+0", "Full-Width", "pqr", "xyzklmpqr", ", Full,"),
                 ("alt+0", "Half-Width", "stu", "xyzklmpqrstu", ", Half,")]
        for command, name, typed, then, field in steps:
            press(command)
            pressed = time.monotonic()
            self.assertTrue(program.wait_until(lambda: announcement(name)), name + " is not shown")
            for key, after in zip(typed, (0.1, 0.3, 0.8)):
                program.wait_until(lambda: time.monotonic() >= pressed + after, after + 1)
                press(key)
            self.assertTrue(program.wait_until(lambda: content(text) == then),
                            "after %s: %r" % (name, content(text)))
            self.assertIn(field, status.name)
            self.assertTrue(program.wait_until(lambda: not announcement(name)), name + " stays up")
            self.assertIn(pyatspi.STATE_FOCUSED, states(text))

    def test_the_window_closes_under_an_announcement(self):
        program = self.start_in_text_pane()[0]
        press("Insert")
        self.assertTrue(program.wait_until(
            lambda: showing(find(program.application, pyatspi.ROLE_NOTIFICATION, "Overwrite Mode"))))
        # The window manager's Close, as Alt+F4 asks it.
        press("alt+F4")
        status_code, _, err = program.finish()
        self.assertEqual(status_code, 0, err[-2000:])
        self.assertNotIn("ERROR: AddressSanitizer", err)

    def test_help_prints_the_usage_without_a_window(self):
        program = self.start("--help")
        status_code, out, err = program.finish()
        self.assertIsNotNone(status_code, "the program ended by itself")
        self.assertIn("Usage", out + err)
        self.assertIn("--help", out + err)
        self.assertIsNone(find_application(program.process.pid))

    def test_without_dictionaries_the_message_is_shown_once(self):
        # The program beside a locale folder and no dict folder.
        folder = tempfile.mkdtemp(prefix="kalto-nodict-")
        self.addCleanup(shutil.rmtree, folder, True)
        program_copy = os.path.join(folder, "kalto")
        shutil.copy2(PROGRAM, program_copy)
        program = self.start(program=program_copy)
        message = "Unable to open translation dictionary."
        label = program.wait_for_object(pyatspi.ROLE_LABEL, message)
        self.assertIsNotNone(label, "the message is shown")
        # One box, and no main window behind it.
        boxes = [node for node in descendants(program.application)
                 if node.getRole() == pyatspi.ROLE_LABEL and node.name == message]
        self.assertEqual(len(boxes), 1)
        self.assertIsNone(find(program.application, pyatspi.ROLE_FRAME))
        press("Return")
        status_code, _, err = program.finish()
        self.assertIsNotNone(status_code, "the program ended after the message")
        self.assertNotEqual(status_code, 0)
        self.assertNotIn("ERROR: AddressSanitizer", err)


if __name__ == "__main__":
    PROGRAM = program_argument()
    unittest.main(verbosity=2)

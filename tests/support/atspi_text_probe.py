#!/usr/bin/python3
"""Reads and drives one text object of a program through AT-SPI, as a screen
reader does, and prints what it found, one tab-separated line per answer
(texts with backslash escapes for backslash, tab and newline).

The object is found by --pid, --role and --name. Each STEP is one of:
  count             the character count
  text              the whole text
  caret             the caret offset
  line              the line at the caret (LINE_START)
  word:N            the word at offset N (WORD_START), with its range
  run:N             the run of text attributes around offset N, as a screen
                    reader asks for it (reading a field up to the run's end)
  states            the object's states, sorted
  selection         the first selection's range and text, or "none"
  set-caret:N       moves the caret
  extents:N         the screen extents of the character at offset N, and the
                    offset at their middle
  insert:N:TEXT     inserts TEXT at offset N through the editable text
  delete:N:M        deletes the characters N to M through the editable text
  listen:EVENT      starts collecting events of a kind (object:text-caret-moved, ...)
  ready:FILE        creates FILE, for a program waiting to act while the probe listens
  key:KEYS          presses keys with xdotool (for example shift+Right)
  wait:EVENT        waits until an event of the kind has come (fails after --timeout)
  events            the events collected so far: kind, detail1, detail2, data
Run with /usr/bin/python3 (Debian's pyatspi)."""
import argparse
import subprocess
import sys

import pyatspi

from atspi_common import escape, find_application, wait_for

parser = argparse.ArgumentParser()
parser.add_argument("--pid", type=int, required=True)
parser.add_argument("--role", default="text")
parser.add_argument("--name", default=None)
parser.add_argument("--timeout", type=float, default=10.0)
parser.add_argument("--out", required=True)
parser.add_argument("steps", nargs="*")
args = parser.parse_args()

lines = []


def say(*fields):
    lines.append("\t".join(str(f) for f in fields))


def find_object():
    role = getattr(pyatspi, "ROLE_" + args.role.upper().replace("-", "_").replace(" ", "_"))
    application = find_application(args.pid)
    if application is None:
        return None
    return pyatspi.utils.findDescendant(
        application, lambda o: o is not None and o.getRole() == role and (args.name is None or o.name == args.name))


target = []
if not wait_for(lambda: target.append(find_object()) or target[-1] is not None, args.timeout):
    print("no %s object named %r in the program with pid %d" % (args.role, args.name, args.pid), file=sys.stderr)
    with open(args.out, "w", encoding="utf-8") as out:
        out.write("")
    sys.exit(1)
obj = target[-1]
text = obj.queryText()

events = []


def on_event(event):
    try:
        if event.source.get_process_id() != args.pid:
            return
    except Exception:
        return
    data = event.any_data if isinstance(event.any_data, str) else ""
    events.append((event.type, event.detail1, event.detail2, data))


ok = True
for step in args.steps:
    kind, _, value = step.partition(":")
    if kind == "count":
        say("count", text.characterCount)
    elif kind == "text":
        say("text", escape(text.getText(0, -1)))
    elif kind == "caret":
        say("caret", text.caretOffset)
    elif kind == "line":
        found = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
        say("line", escape(found[0]), found[1], found[2])
    elif kind == "word":
        found = text.getTextAtOffset(int(value), pyatspi.TEXT_BOUNDARY_WORD_START)
        say("word", escape(found[0]), found[1], found[2])
    elif kind == "run":
        _, start, end = text.getAttributeRun(int(value), False)
        say("run", value, start, end)
    elif kind == "states":
        say("states", ",".join(sorted(s.value_nick for s in obj.getState().getStates())))
    elif kind == "selection":
        if text.getNSelections() > 0:
            start, end = text.getSelection(0)
            say("selection", start, end, escape(text.getText(start, end)))
        else:
            say("selection", "none")
    elif kind == "extents":
        x, y, width, height = text.getCharacterExtents(int(value), pyatspi.DESKTOP_COORDS)
        say("extents", x, y, width, height, text.getOffsetAtPoint(x + width // 2, y + height // 2, pyatspi.DESKTOP_COORDS))
    elif kind == "set-caret":
        say("set-caret", text.setCaretOffset(int(value)))
    elif kind == "insert":
        offset, _, inserted = value.partition(":")
        say("insert", obj.queryEditableText().insertText(int(offset), inserted, len(inserted.encode("utf-8"))))
    elif kind == "delete":
        start, _, end = value.partition(":")
        say("delete", obj.queryEditableText().deleteText(int(start), int(end)))
    elif kind == "listen":
        pyatspi.Registry.registerEventListener(on_event, value)
        # The program's bridge learns of the listener over the bus.
        wait_for(lambda: False, 0.3)
    elif kind == "ready":
        open(value, "w").close()
    elif kind == "key":
        subprocess.run(["xdotool", "key", "--clearmodifiers", value], check=True)
    elif kind == "wait":
        if not wait_for(lambda: any(e[0] == value for e in events), args.timeout):
            print("no %s event came" % value, file=sys.stderr)
            ok = False
    elif kind == "events":
        for event in events:
            say("event", event[0], event[1], event[2], escape(event[3]))
    else:
        print("unknown step %r" % step, file=sys.stderr)
        ok = False

with open(args.out, "w", encoding="utf-8") as out:
    out.write("\n".join(lines) + "\n")
sys.exit(0 if ok else 1)

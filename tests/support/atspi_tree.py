#!/usr/bin/python3
"""Prints the accessibility tree of one program as a screen reader reads it
through AT-SPI: one line per object, tab-separated: depth, role, name (with
backslash escapes for backslash, tab and newline), x,y,width,height on the
screen, and the states. Waits until an object named --wait-name exists.
Run with /usr/bin/python3 (Debian's pyatspi)."""
import argparse
import sys

import pyatspi

from atspi_common import escape, find_application, wait_for

parser = argparse.ArgumentParser()
parser.add_argument("--pid", type=int, required=True)
parser.add_argument("--wait-name", default=None)
parser.add_argument("--timeout", type=float, default=20.0)
parser.add_argument("--out", required=True)
args = parser.parse_args()

def describe(node, depth, lines):
    try:
        role = node.getRoleName()
        name = node.name
    except Exception:
        return
    box = "0,0,0,0"
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        box = "%d,%d,%d,%d" % (extents.x, extents.y, extents.width, extents.height)
    except Exception:
        pass
    try:
        states = ",".join(sorted(s.value_nick for s in node.getState().getStates()))
    except Exception:
        states = ""
    lines.append("%d\t%s\t%s\t%s\t%s" % (depth, role, escape(name), box, states))
    for index in range(node.childCount):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        if child is not None:
            describe(child, depth + 1, lines)


found = {}


def read_tree():
    application = find_application(args.pid)
    if application is None:
        return False
    lines = []
    describe(application, 0, lines)
    found["lines"] = lines
    if args.wait_name is None:
        return True
    return any(line.split("\t")[2] == escape(args.wait_name) for line in lines)


ok = wait_for(read_tree, args.timeout)
with open(args.out, "w", encoding="utf-8") as out:
    out.write("\n".join(found.get("lines", [])) + "\n")
if not ok:
    print("no object named %r in the program with pid %d" % (args.wait_name, args.pid), file=sys.stderr)
sys.exit(0 if ok else 1)

# Orca loads this file from its settings folder ($XDG_DATA_HOME/orca) when it
# starts. It changes nothing Orca says; it lets a test follow Orca:
# - every utterance and braille line goes to the file named by
#   ORCA_OUTPUT_LOG as soon as Orca produces it (Orca logs them to its
#   "speech" and "braille" loggers);
# - the debug file is written line by line instead of on exit;
# - a timer wakes Orca's Python code five times a second, so that SIGTERM
#   stops an idle Orca at once (its handler runs only in Python code);
# - Orca waits for the program's answers as long as a test waits for Orca.
#   It gives up on an answer after 0.8 s by default, takes the object asked
#   about for dead and says nothing of it: a program built with sanitizers,
#   on a machine whose every core is busy, is at times that late (its main
#   thread gets the processor for a fraction of a second in each second).
import logging
import os

from gi.repository import Atspi, GLib
from orca import debug

# Milliseconds, from the harness (kalto_orca.cpp); the second figure is
# AT-SPI's own grace for a program that has just started.
Atspi.set_timeout(int(os.environ.get("KALTO_ORCA_ANSWER_MS", "800")), 15000)

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)

_path = os.environ.get("ORCA_OUTPUT_LOG")
if _path:
    _handler = logging.FileHandler(_path, mode="w")
    _handler.setFormatter(logging.Formatter("%(message)s"))
    for _name in ("speech", "braille"):
        logging.getLogger(_name).addHandler(_handler)

GLib.timeout_add(200, lambda: True)

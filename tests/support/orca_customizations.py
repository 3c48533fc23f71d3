# Orca loads this file from its settings folder ($XDG_DATA_HOME/orca) when it
# starts. It changes nothing Orca says; it lets a test follow Orca:
# - every utterance and braille line goes to the file named by
#   ORCA_OUTPUT_LOG as soon as Orca produces it (Orca logs them to its
#   "speech" and "braille" loggers);
# - the debug file is written line by line instead of on exit;
# - a timer wakes Orca's Python code five times a second, so that SIGTERM
#   stops an idle Orca at once (its handler runs only in Python code).
import logging
import os

from gi.repository import GLib
from orca import debug

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)

_path = os.environ.get("ORCA_OUTPUT_LOG")
if _path:
    _handler = logging.FileHandler(_path, mode="w")
    _handler.setFormatter(logging.Formatter("%(message)s"))
    for _name in ("speech", "braille"):
        logging.getLogger(_name).addHandler(_handler)

GLib.timeout_add(200, lambda: True)

"""What the AT-SPI scripts of the window tests share: waiting while the GLib
loop delivers AT-SPI traffic, finding the program under test, and escaping
texts for tab-separated output. Run with /usr/bin/python3 (Debian's
pyatspi)."""
import time

import pyatspi
from gi.repository import GLib

context = GLib.MainContext.default()


def wait_for(condition, seconds):
    """Runs the GLib loop until condition() holds or the time is up; wakes at
    least every 50 ms to ask again."""
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if condition():
            return True
        if time.monotonic() >= end:
            return False
        GLib.timeout_add(50, lambda: False)
        context.iteration(True)


def find_application(pid):
    """The program with the process id on the accessibility bus, or None."""
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except Exception:
            pass
    return None


def escape(text):
    """Backslash escapes for backslash, tab and newline."""
    return (text or "").replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")

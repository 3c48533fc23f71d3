#!/bin/sh
# Runs a test program in a private desktop session on the current display:
# its own session bus (which starts the accessibility bus on demand), its own
# HOME and XDG folders, so nothing touches the user's files or buses.
# Usage: private_session.sh PROGRAM [ARGUMENTS...]
set -eu
folder=$(mktemp -d "${TMPDIR:-/tmp}/kalto-session.XXXXXX")
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/home" "$folder/config" "$folder/data" "$folder/cache" "$folder/runtime"
chmod 700 "$folder/runtime"
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
       XDG_CACHE_HOME="$folder/cache" XDG_RUNTIME_DIR="$folder/runtime" KALTO_TEST_ATSPI=1
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE GTK_MODULES
status=0
# The accessibility bus's address is asked of the new session and handed to
# the program: left to itself, a client first reads the address a launcher
# publishes on the display's root window, which an earlier session on the
# same display may have left behind pointing at a folder that is gone.
dbus-run-session -- sh -c '
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d " \n") || address=
    if [ -n "$address" ]; then export AT_SPI_BUS_ADDRESS="$address"; fi
    exec "$@"' private-session "$@" || status=$?
exit "$status"

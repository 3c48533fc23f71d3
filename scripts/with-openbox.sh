#!/usr/bin/env bash
# Runs a command with the openbox window manager on the current display (the
# one xvfb-run made), so windows are focused and activated as on a desktop.
# Openbox keeps its files in a private folder and stops with the command.
# Usage: scripts/with-openbox.sh COMMAND [ARGUMENTS...]
set -euo pipefail
folder=$(mktemp -d "${TMPDIR:-/tmp}/kalto-openbox.XXXXXX")
mkfifo "$folder/ready"
XDG_CONFIG_HOME="$folder" XDG_CACHE_HOME="$folder" XDG_DATA_HOME="$folder" \
  openbox --sm-disable --startup "sh -c 'echo up > $folder/ready'" >"$folder/openbox.log" 2>&1 &
wm=$!
stop() {
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  rm -rf "$folder"
}
trap stop EXIT
# Openbox runs its start-up command once it manages the screen.
if ! timeout 20 sh -c "read line < '$folder/ready'"; then
  echo "with-openbox: openbox did not start:" >&2
  cat "$folder/openbox.log" >&2
  exit 1
fi
"$@"

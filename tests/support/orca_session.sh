#!/bin/sh
# Runs a test program with the Orca screen reader at hand: in a private
# desktop session (private_session.sh) with KALTO_TEST_ORCA set, where the
# harness (kalto_orca.h) starts Orca with its speech logged. Orca refuses to
# start while another Orca of the same user runs, so the run gets a process
# namespace of its own where the system allows one, and otherwise waits for
# a lock that every such run takes.
# Usage: orca_session.sh PROGRAM [ARGUMENTS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KALTO_ORCA_ALONE:-}" ]; then
  export KALTO_ORCA_ALONE=1
  if unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null; then
    exec unshare --user --map-root-user --pid --fork --mount-proc "$0" "$@"
  fi
  exec flock "${TMPDIR:-/tmp}/kalto-orca-$(id -u).lock" "$0" "$@"
fi
export KALTO_TEST_ORCA=1
exec "$here/private_session.sh" "$@"

#!/usr/bin/env bash
# Builds the benchmarks optimised (no sanitizers) and runs each; every one
# prints its own figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

BUILD=build/bench
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALTO_TESTS=OFF -DKALTO_BENCH=ON -DKALTO_WERROR=ON
cmake --build "$BUILD" -j "$(nproc)"

for b in "$BUILD"/bench/bench_*; do
  [ -x "$b" ] || continue
  if [ $# -gt 0 ] && [[ "$(basename "$b")" != *"$1"* ]]; then continue; fi
  echo "== $(basename "$b")"
  # The window benchmarks (panes, start-up) paint, measure text and type into
  # windows, which needs a display with a window manager.
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" scripts/with-openbox.sh "$b"
  else
    "$b"
  fi
done

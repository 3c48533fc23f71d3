#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it with the given
# arguments (a file to open, or --help), from the folder it is called in.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)

"$ROOT/scripts/install-deps.sh"

BUILD=$ROOT/build/release
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALTO_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"

exec "$BUILD/stage/kalto" "$@"

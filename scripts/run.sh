#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

BUILD=build/release
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALTO_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"

if [ -x "$BUILD/stage/kalto" ]; then
  exec "$BUILD/stage/kalto" "$@"
fi
echo "The program's main window is not built yet. Built so far, in $BUILD:"
echo "  libraries: $(cd "$BUILD" && find src -name 'lib*.a' | sort | tr '\n' ' ')"
echo "  runnable tree: $BUILD/stage"
echo "Run the tests with: scripts/test.sh"

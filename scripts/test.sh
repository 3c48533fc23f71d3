#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (unit, GUI under Xvfb with the
# openbox window manager, fuzz corpus replays). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

BUILD=build/test
JOBS=$(nproc)
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKALTO_SANITIZE=ON -DKALTO_FUZZ=ON -DKALTO_TESTS=ON -DKALTO_BENCH=ON -DKALTO_WERROR=ON
cmake --build "$BUILD" -j "$JOBS"

# The optimised build with the system's default compiler, whose warnings
# differ from clang's: it must build without one too. Its tests are not run
# again.
RELEASE=build/release
cmake -S . -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKALTO_TESTS=ON -DKALTO_BENCH=ON -DKALTO_WERROR=ON
cmake --build "$RELEASE" -j "$JOBS"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
WITH_WM=$PWD/scripts/with-openbox.sh
cd "$BUILD"
xvfb-run -a -s "-screen 0 1280x1024x24" "$WITH_WM" ctest --output-on-failure -j "$JOBS" --timeout 600

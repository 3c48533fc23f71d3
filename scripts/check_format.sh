#!/usr/bin/env bash
# Fails when a C++ source or header under src, tests, bench or tools is not
# laid out as .clang-format says, naming every place that differs. The layout
# is clang-format 14's, which other versions do not reproduce exactly, so
# without version 14 nothing is checked and the exit code is 77 (which ctest
# reports as skipped). Run `clang-format -i` on the files it names.
# Usage: scripts/check_format.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

format=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    format=$candidate
    break
  fi
done
if [ -z "$format" ]; then
  echo "check_format: clang-format 14 is not installed; the layout is not checked"
  exit 77
fi

mapfile -d '' files < <(find src tests bench tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "check_format: the files above are not laid out as .clang-format says"
  exit 1
fi
echo "check_format: ${#files[@]} files laid out as .clang-format says"

#!/usr/bin/env bash
# A player's build (BUILD_TESTING off) configures without the test toolchain: it never looks
# for GoogleTest or Google Benchmark, and defines no test.
#   play_build_check.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake -S "$source_dir" -B "$work" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  exit 1
fi
if grep -Ei '^(GTest|GTEST|GMock|GMOCK|benchmark)[A-Za-z_]*:' "$work/CMakeCache.txt" >&2; then
  echo "play_build_check: the player's build looked for the test toolchain" >&2
  exit 1
fi
if [ -n "$(ctest --test-dir "$work" -N | grep -E '^ +Test +#')" ]; then
  echo "play_build_check: the player's build defines tests" >&2
  exit 1
fi

#!/usr/bin/env bash
# Sets up the machine with what building and playing need (no test toolchain), builds the game
# and starts it in a window. Arguments go to the game:
#   scripts/play.sh --play limited-turns
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh play

build_dir=build/play
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build "$build_dir" -j"$(nproc)" --target vantrel
exec "$build_dir/src/app/vantrel" "$@"

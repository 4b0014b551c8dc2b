#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window. Arguments go to the game:
#   scripts/play.sh --play limited-turns
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build_dir=build/play
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" -j"$(nproc)" --target vantrel
exec "$build_dir/src/app/vantrel" "$@"

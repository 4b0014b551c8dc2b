#!/usr/bin/env bash
# Sets up the machine, builds everything from scratch with warnings as errors and Debian's build
# flags (as the package is built), runs every test, lintian on the package included, and
# checks the code layout: the order of the folders first, then the formatting.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
scripts/check_include_order.sh

build_dir=build/test
rm -rf "$build_dir"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_WERROR=ON \
  -DVANTREL_DEBIAN_BUILD_FLAGS=ON
cmake --build "$build_dir" -j"$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
scripts/format.sh --check

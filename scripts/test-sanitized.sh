#!/usr/bin/env bash
# Builds the test suites from scratch with AddressSanitizer and UndefinedBehaviorSanitizer
# (Debug, warnings as errors, no benchmarks) and runs every test under them, headless.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Set before the build too: the build runs some of its own programs (the icons), sanitized.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1

build_dir=build/sanitized
rm -rf "$build_dir"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DVANTREL_WERROR=ON -DVANTREL_SANITIZE=ON \
  -DVANTREL_BENCHMARKS=OFF
cmake --build "$build_dir" -j"$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"

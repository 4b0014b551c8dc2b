#!/usr/bin/env bash
# Builds the Debian package from scratch, as Debian builds one (its build flags, no tests), and
# checks it with lintian:
#   scripts/package.sh          writes build/package/vantrel_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test

build_dir=build/package
rm -rf "$build_dir"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DVANTREL_DEBIAN_BUILD_FLAGS=ON
cmake --build "$build_dir" -j"$(nproc)"
(cd "$build_dir" && cpack)
package=("$build_dir"/vantrel_*.deb)
lintian --pedantic --display-info "${package[0]}"
echo "package: ${package[0]}"

#!/usr/bin/env bash
# Packs the build as the Debian package and lints it pedantically: no error and no warning
# may remain (information tags are printed, for the record).
#   package_lint.sh BUILD_DIR LINTIAN
set -euo pipefail
build_dir=$1
lintian=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
package=("$work"/vantrel_*.deb)
[ -s "${package[0]}" ] || { echo "package_lint: cpack wrote no package" >&2; exit 1; }

# lintian names itself on standard error when it runs as root; the tags go to standard output.
tags=$("$lintian" --pedantic --display-info --fail-on none "${package[0]}" 2>/dev/null)
[ -z "$tags" ] || echo "$tags"
if grep -E '^[EW]: ' <<<"$tags" >/dev/null; then
  echo "package_lint: lintian finds errors or warnings in ${package[0]##*/}" >&2
  exit 1
fi

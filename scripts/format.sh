#!/usr/bin/env bash
# Puts every C++ file of the repository in the layout of .clang-format.
#   scripts/format.sh          rewrites the files that differ
#   scripts/format.sh --check  only names them, and fails when there are any
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *)
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac

if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing; scripts/setup.sh installs it" >&2
  exit 1
fi

if ! command -v git >/dev/null; then
  echo "format: git is missing; it lists the files to check" >&2
  exit 1
fi
# Listed first and then read, so that a failing git fails the script (a process substitution
# would hide its status).
if ! listing=$(git ls-files -- '*.cpp' '*.h'); then
  echo "format: git cannot list the files of the repository" >&2
  exit 1
fi
mapfile -t files <<<"$listing"
if ((${#files[@]} == 0)) || [[ -z "${files[0]}" ]]; then
  echo "format: git lists no C++ files" >&2
  exit 1
fi
if $check; then
  unformatted=()
  for file in "${files[@]}"; do
    if ! clang-format --style=file "$file" | cmp -s - "$file"; then unformatted+=("$file"); fi
  done
  if ((${#unformatted[@]} > 0)); then
    printf 'format: not in the layout of .clang-format: %s\n' "${unformatted[@]}" >&2
    exit 1
  fi
  exit 0
fi
clang-format --style=file -i "${files[@]}"

#!/usr/bin/env bash
# scripts/format.sh --check must fail, not pass, when git is missing or cannot list the files:
# a check that checked nothing is no pass.
set -uo pipefail
repo=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for tool in bash dirname clang-format cmp; do
  found=$(command -v "$tool") || { echo "no $tool here: skipped"; exit 0; }
  ln -s "$found" "$bin/$tool"
done

expect_failure() {
  local what=$1 output status
  output=$(PATH=$bin bash "$repo/scripts/format.sh" --check 2>&1)
  status=$?
  if ((status == 0)); then
    echo "format.sh --check passed with $what"
    exit 1
  fi
  echo "with $what: status $status: $output"
}

expect_failure "no git"
printf '#!%s\nexit 128\n' "$(command -v bash)" >"$bin/git"
chmod +x "$bin/git"
expect_failure "a failing git"

#!/usr/bin/env bash
# scripts/check_include_order.sh passes on the project's own tree, and fails, naming the file,
# the line and the two folders, on a copy with an include or a link planted against the order.
set -uo pipefail
repo=$1
check=$repo/scripts/check_include_order.sh
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT

fail() {
  echo "$1"
  exit 1
}

"$check" "$repo" >/dev/null || fail "the project's own tree fails the check"

# A copy of src/ alone: the check reads nothing else.
cp -r "$repo/src" "$copy/src"

expect_failure() {
  local what=$1 expected=$2 output status
  output=$("$check" "$copy" 2>&1)
  status=$?
  ((status != 0)) || fail "the check passed with $what"
  grep -qF -- "$expected" <<<"$output" || fail "with $what the check said: $output"
  echo "with $what: $expected"
}

# Upward: the board includes the in-game menu.
printf '#include "shell/menu_opener.h"\n' >>"$copy/src/board/move_hint.cpp"
line=$(wc -l <"$copy/src/board/move_hint.cpp")
expect_failure "the board including the menu" \
  "src/board/move_hint.cpp:$line: board includes shell (\"shell/menu_opener.h\")"
cp "$repo/src/board/move_hint.cpp" "$copy/src/board/move_hint.cpp"

# Sideways between the two leaves.
printf '#include "platform/log/log.h"\n' >>"$copy/src/rules/util.h"
expect_failure "the rules including the engine" "rules includes platform"
cp "$repo/src/rules/util.h" "$copy/src/rules/util.h"

# A leaf reaching a game folder.
printf '#include "economy/currency.h"\n' >>"$copy/src/persistence/storage.cpp"
expect_failure "the persistence including the economy" "persistence includes economy"
cp "$repo/src/persistence/storage.cpp" "$copy/src/persistence/storage.cpp"

# A link upward.
printf 'target_link_libraries(vantrel_modes PUBLIC vantrel_shell)\n' >>"$copy/src/modes/CMakeLists.txt"
expect_failure "the modes linking the menus" "vantrel_modes (modes) links vantrel_shell (shell)"
cp "$repo/src/modes/CMakeLists.txt" "$copy/src/modes/CMakeLists.txt"

# A folder the order does not place.
mkdir "$copy/src/extras"
expect_failure "a folder without a place" "src/extras/: a folder without a place in the order"
rmdir "$copy/src/extras"

"$check" "$copy" >/dev/null || fail "the restored copy fails the check"
